#ifndef VEXMOOR_ENGINE_INTRUSIVELIST_H
#define VEXMOOR_ENGINE_INTRUSIVELIST_H

// Every collection of game objects is an intrusive doubly linked list: the
// owner keeps first, last and count, each node its own next and prev. A
// removal is done in two halves, shared here by every list of the game.

// Appends a node whose links are empty: an empty list (count 0) starts with
// it, otherwise it follows the last node.
template <class Node>
void appendNode(Node*& first, Node*& last, int& count, Node* node)
{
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

#endif
