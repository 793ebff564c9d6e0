#pragma once

// A COM object held by its one reference, released when the holder goes.

#include <unknwn.h>

#include <memory>

namespace tv {

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};

template <typename T>
using ComPointer = std::unique_ptr<T, ComRelease>;

}  // namespace tv
