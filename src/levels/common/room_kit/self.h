// `self<M>()` for a frame whose objects shared pointers keep (a room module, a zone puzzle): the
// object as its own class M, for sequences that keep it alive until their end.
#pragma once

#include <memory>

namespace qv::kit {

template <class Frame>
class KeptBySelf {
 protected:
  template <class M>
  std::shared_ptr<M> self() {
    return std::static_pointer_cast<M>(static_cast<Frame*>(this)->shared_from_this());
  }
};

}  // namespace qv::kit
