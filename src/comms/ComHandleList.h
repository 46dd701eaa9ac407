#pragma once
// The layer's lists of open handles: GlobalListHead holds every UDP, reliable-UDP, forwarding
// and TCP handle, the group list every group. New handles go in at the head and lookups walk
// from the head, so the handle opened last wins among several that match. Used under the
// layer's lock; a list of n handles costs O(n) per lookup (n is a few dozen at most).
#include <forward_list>

struct ComHandle;

class ComHandleList {
 public:
  explicit ComHandleList(const char* title) : title_(title) {}

  // CAPIListAppend: the handle becomes the head.
  void Append(ComHandle* handle) { nodes_.push_front(handle); }
  // Unlinks every node that holds the handle.
  void Remove(const ComHandle* handle) { nodes_.remove(const_cast<ComHandle*>(handle)); }
  bool Contains(const ComHandle* handle) const;
  bool Empty() const { return nodes_.empty(); }

  // The first handle from the head that the predicate accepts, or null.
  template <class Predicate>
  ComHandle* Find(Predicate accepts) const {
    for (ComHandle* handle : nodes_) {
      if (accepts(*handle)) return handle;
    }
    return nullptr;
  }

  // Calls `visit` with every handle from the head. The visit must not change the list.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (ComHandle* handle : nodes_) visit(*handle);
  }

  // Writes the list to the log (mp, debug): a line of 32 "=", the title, "  \"name\"" per
  // handle, and the "=" line again.
  void Log() const;

 private:
  const char* title_;
  std::forward_list<ComHandle*> nodes_;
};

ComHandleList& GlobalListHead();
ComHandleList& GroupListHead();
