#pragma once

#include <stdexcept>

namespace zintara {

// The bytes of a user's file do not follow its layout. The message (UTF-8,
// French) says what is wrong; the caller adds the file name.
class ErreurFormat : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zintara
