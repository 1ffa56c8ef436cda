// Keeps a user from running two copies of the program at once.
#pragma once

#include <string_view>

/// The first copy holds the lock for as long as this lives; the system frees it even after a crash.
class SingleInstance {
public:
    /// A later copy leaves a request for the first. Throws `VSysException` if the lock cannot be made.
    explicit SingleInstance(std::string_view name);
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    bool IsFirst() const { return m_first; }

    /// For the first copy: whether another was started since this was last asked.
    bool TakeRequest() const;

private:
    int m_pipe = -1;
    bool m_first = false;
};
