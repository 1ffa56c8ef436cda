#include "net/http_download.h"

#include "base/text.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/log.h"

#include <algorithm>

namespace {

constexpr const char* kAgent = "cHttp DownLoad";
constexpr uint64_t kKilobyte = 1024;
constexpr uint64_t kRateWindowBytes = 100'000;

class ProgressReporter {
public:
    ProgressReporter(const CHttpDownload& download, std::string_view name, uint64_t expected)
        : m_notify(download.notify), m_name(name), m_expected(expected)
    {
    }

    void Report(uint64_t total)
    {
        m_notify(CHttpDownload::Notice::Progress,
                 FormatText("'%s' %dKb/%dKb", m_name, total / kKilobyte, m_expected / kKilobyte),
                 static_cast<int>(total * 100 / std::max<uint64_t>(m_expected, 1)));
        if (total - m_windowStartBytes < kRateWindowBytes)
            return;
        const uint32_t now = Clock::NowMs();
        const uint64_t bytesPerSecond = (total - m_windowStartBytes) * 1000 / std::max(now - m_windowStartMs, 1u);
        m_notify(CHttpDownload::Notice::Rate, FormatText("%d Kb/sec", bytesPerSecond / kKilobyte), 0);
        m_windowStartBytes = total;
        m_windowStartMs = now;
    }

private:
    const decltype(CHttpDownload::notify)& m_notify;
    std::string_view m_name;
    uint64_t m_expected;
    uint64_t m_windowStartBytes = 0;
    uint32_t m_windowStartMs = Clock::NowMs();
};

} // namespace

bool CHttpDownload::CheckUrl(const std::string& url) const
{
    bool answered = false;
    const auto stopAtFirstData = [&answered](ByteSpan) {
        answered = true;
        return false;
    };
    return HttpGet({url, kAgent, stopAtFirstData, aborted}) || answered;
}

bool CHttpDownload::Fetch(const Job& job, std::optional<uint32_t> expectedSize) const
{
    const std::string path = job.localFolder + job.localName;
    const std::unique_ptr<OutputFile> file = LeavesItsFolder(job.localName) ? nullptr : OutputFile::Create(path);
    if (!file) {
        Log("%s: cannot download into this file", path);
        return false;
    }

    ProgressReporter progress(*this, job.remoteName, expectedSize.value_or(0));
    const auto store = [&](ByteSpan bytes) {
        const bool written = file->Write(bytes);
        if (expectedSize && notify)
            progress.Report(file->Size());
        return written;
    };
    return HttpGet({job.baseUrl + job.remoteName, kAgent, store, aborted}) &&
           (!expectedSize || *expectedSize == file->Size()) && file->Commit();
}
