#ifndef VEXMOOR_TESTS_SUPPORT_CASES_H
#define VEXMOOR_TESTS_SUPPORT_CASES_H

// Small helpers for tables of cases and for the game's intrusive lists.

#include <gtest/gtest.h>

#include "tests/support/NamedCase.h"

#include <string>
#include <vector>

namespace vtest {

// The nodes of an intrusive list from first to last, checking on the way
// that each node's prev is the node before it, that `last` is the final node
// and that `count` matches.
template <class Node>
std::vector<Node*> walkList(Node* first, Node* last, int count)
{
    std::vector<Node*> seen;
    Node* before = nullptr;
    for (Node* n = first; n != nullptr; n = n->next) {
        EXPECT_EQ(before, n->prev);
        seen.push_back(n);
        before = n;
    }
    EXPECT_EQ(before, last);
    EXPECT_EQ(static_cast<int>(seen.size()), count);
    return seen;
}

}  // namespace vtest

#endif
