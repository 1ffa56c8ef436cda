// What game code throws when it cannot go on. The application shows the message and ends.
#pragma once

#include <stdexcept>

class VException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    /// Shows the message in a box and ends the process with a failure.
    [[noreturn]] void ShowFatal() const;
};

/// Content or a peer is at fault.
class VAppException : public VException {
public:
    using VException::VException;
};

/// The operating system refused.
class VSysException : public VException {
public:
    using VException::VException;
};
