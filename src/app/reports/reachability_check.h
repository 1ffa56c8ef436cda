// Asks the maker's web server for a small test file, and remembers its size in the user's options.
#pragma once

class COptions;

class CReachabilityCheck {
public:
    explicit CReachabilityCheck(COptions& options) : m_options(options) {}

    /// True when the server answers, unless the check is switched off and the answer has its old size. Blocks.
    bool Run();

private:
    COptions& m_options;
};

/// Starts the sibling program when the check passes.
void LaunchSiblingIfReachable();
