// Fetches one file over HTTP into a local file. It blocks, so it belongs on a thread of its own.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CHttpDownload {
public:
    /// The URL is `baseUrl` and `remoteName`, the path `localFolder` and `localName`, each joined as they are.
    struct Job {
        std::string localName;
        std::string remoteName;
        std::string localFolder;
        std::string baseUrl;
    };

    enum class Notice { Progress, Rate };

    /// Hears from `DownloadWithProgress`: a status text, and with `Progress` the percentage.
    std::function<void(Notice notice, const std::string& status, int percent)> notify;
    /// True gives the running transfer up.
    std::function<bool()> aborted;

    bool CheckUrl(const std::string& url) const;

    /// True once the whole file is in place. After a failure the disk is as it was.
    bool Download(const Job& job) const { return Fetch(job, std::nullopt); }
    /// Also fails unless exactly `expectedSize` bytes come.
    bool DownloadWithProgress(const Job& job, uint32_t expectedSize) const { return Fetch(job, expectedSize); }

private:
    bool Fetch(const Job& job, std::optional<uint32_t> expectedSize) const;
};
