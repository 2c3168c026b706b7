#ifndef VEXMOOR_ENGINE_INTRUSIVELIST_H
#define VEXMOOR_ENGINE_INTRUSIVELIST_H

// Every collection of game objects is an intrusive doubly linked list: the
// owner keeps first, last and count, each node its own next and prev. The
// routines below are the only list code of the game: appending, the two
// halves of a removal, the removing walk and the clear.

// Appends a new node: its links are emptied, then an empty list (count 0)
// starts with it, otherwise it follows the last node.
template <class Node>
void appendNode(Node*& first, Node*& last, int& count, Node* node)
{
    node->next = nullptr;
    node->prev = nullptr;
    if (count == 0) {
        first = node;
    } else {
        node->prev = last;
        last->next = node;
    }
    last = node;
    count += 1;
}

// The node's half: its neighbours are linked past it. The node's own links
// are left as they were.
template <class Node>
void unlinkNode(Node* node)
{
    if (node->prev == nullptr && node->next != nullptr)
        node->next->prev = nullptr;
    if (node->next == nullptr && node->prev != nullptr)
        node->prev->next = nullptr;
    if (node->prev != nullptr && node->next != nullptr) {
        node->next->prev = node->prev;
        node->prev->next = node->next;
    }
}

// The owner's half: first and last are moved off the node, the node unlinks
// and destroys itself, and the count drops. A walk that removes must read the
// node's next before calling this.
template <class Node>
void removeNode(Node*& first, Node*& last, int& count, Node* node)
{
    if (node->prev == nullptr)
        first = node->next;
    if (node->next == nullptr)
        last = node->prev;
    node->unlinkAndDelete();
    count -= 1;
}

// Walks the list from first, calling visit(node) on every node; a node for
// which it answers true is removed. The next node is read after the visit, so
// that nodes the visit appends at the tail are reached by the same walk, and
// before the removal frees the node.
template <class Node, class Visit>
void walkRemoving(Node*& first, Node*& last, int& count, Visit visit)
{
    Node* node = first;
    while (node != nullptr) {
        const bool goes = visit(node);
        Node* following = node->next;
        if (goes)
            removeNode(first, last, count, node);
        node = following;
    }
}

// Removes every node, from first on: the list ends empty with count 0.
template <class Node>
void clearNodes(Node*& first, Node*& last, int& count)
{
    walkRemoving(first, last, count, [](Node*) { return true; });
}

#endif
