#pragma once
// The application's own data files (texts, atlas, sounds, rules pages), read-only.

#include "platform/io/Folder.h"

namespace platform::io {

class AppDirectory : public Folder {
 public:
  using Folder::Folder;
};

}  // namespace platform::io
