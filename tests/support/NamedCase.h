#ifndef VEXMOOR_TESTS_SUPPORT_NAMEDCASE_H
#define VEXMOOR_TESTS_SUPPORT_NAMEDCASE_H

// Readable names for the rows of a parameterised test. A row type derives
// from NamedCase and each row starts with its name, in words:
//
//     struct TiltCase : vtest::NamedCase { float velX; float tilt; };
//     INSTANTIATE_TEST_SUITE_P(Thresholds, PlayerShipTilt,
//                              ::testing::Values(TiltCase{{"just above 0.02"}, ...}),
//                              vtest::CaseName());
//
// The test listing and CTest then show ".../just_above_0_02" instead of an
// index, and the listing's parameter column shows the name rather than the
// row's raw bytes.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace vtest {

struct NamedCase {
    const char* name;
};

// Found through the row type's base, so it is what the listing prints.
inline std::ostream& operator<<(std::ostream& out, const NamedCase& row)
{
    return out << row.name;
}

// The name as a test name: letters and digits kept, every run of anything
// else one underscore. Googletest refuses an empty or repeated name, so a
// table with two rows of the same name fails at start instead of hiding one.
inline std::string testNameOf(const std::string& words)
{
    std::string name;
    for (char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    if (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P: rows with a `name` (a
// NamedCase or a table row of their own), or rows that are a name themselves.
struct CaseName {
    std::string operator()(const ::testing::TestParamInfo<const char*>& info) const
    {
        return testNameOf(info.param);
    }
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return testNameOf(info.param.name);
    }
};

}  // namespace vtest

#endif
