#pragma once
// The components a document lists: the defined slots among 1..UzelCount, in slot order. The
// calculation adds them up, the block file writes them and the reports show them; a slot above
// the count is no part of the document, whatever its flag, and the count never reaches past the
// last slot.

#include <algorithm>

#include "model/Model.h"

namespace gb {

class ListedComponents {
  public:
    // also: a slot listed besides the defined ones, defined or not, and the count raised to it
    // (the current component whose commit has not reached its slot); 0 for none.
    explicit ListedComponents(const Model& m, int also = 0)
        : m_(m), also_(also), last_(std::min(std::max(m.UzelCount, also), MaxUzel)) {}

    class iterator {
      public:
        int operator*() const { return slot_; }
        iterator& operator++() {
            slot_ = owner_->after(slot_);
            return *this;
        }
        bool operator==(const iterator& o) const { return slot_ == o.slot_; }

      private:
        friend class ListedComponents;
        iterator(const ListedComponents* owner, int slot) : owner_(owner), slot_(slot) {}
        const ListedComponents* owner_;
        int slot_;
    };

    iterator begin() const { return {this, after(0)}; }
    iterator end() const { return {this, last_ + 1}; }

    // The highest slot number that may be listed.
    int last() const { return last_; }

  private:
    int after(int slot) const {
        while (++slot <= last_)
            if (m_.UzelDefined[slot] || slot == also_) return slot;
        return last_ + 1;
    }

    const Model& m_;
    int also_;
    int last_;
};

}  // namespace gb
