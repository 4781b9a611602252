#include "Sundry/internal/HttpDownloader.h"
#include "platform/clock.h"
#include "platform/http.h"

#include <cmath>
#include <cstring>

namespace sundry::internal {
namespace {

constexpr DWORD kConnectTimeoutMs = 15000;
// Slower than 1 KiB a second for 60 seconds counts as stalled.
constexpr DWORD kLowSpeedBytes = 1024;
constexpr DWORD kLowSpeedSeconds = 60;

CString StepText(HttpStep step, const CString& detail) {
    CString text;
    switch (step) {
    case HttpStep::Resolving:
        text.Format("Resolving name for %s", static_cast<const char*>(detail));
        break;
    case HttpStep::Resolved:
        text.Format("Resolved name for %s", static_cast<const char*>(detail));
        break;
    case HttpStep::Connecting:
        text = "Connecting to socket address ";
        break;
    case HttpStep::Connected:
        text = "Connected to socket address";
        break;
    case HttpStep::SendingRequest:
        text = "Sending request...";
        break;
    case HttpStep::RequestSent:
        text = "Request sent";
        break;
    case HttpStep::ResponseReceived:
        text = "Response received";
        break;
    case HttpStep::Closing:
        text = "Closing the connection to the server";
        break;
    case HttpStep::Closed:
        text = "Connection to the server closed";
        break;
    }
    return text;
}

CString ReadText(size_t bytes, std::uint64_t startMs) {
    const double seconds = double(GetTickCount64() - startMs) / 1000.0;
    CString text;
    if (seconds < 0.5) {
        text.Format("Read %d bytes", int(bytes));
    } else {
        const double wholeSeconds = std::round(seconds);
        text.Format("Read %d bytes (%0.1f Kb/s)", int(bytes),
                    double(bytes) / 1024.0 / wholeSeconds);
    }
    return text;
}

} // namespace

void CHttpDownloader::ShowStatus(const CString& status) {
    m_lastStatus = status;
    if (m_sink)
        m_sink(status);
}

int CHttpDownloader::Download(const CString& url, std::string& bytes, size_t maxBytes,
                              const CString& agent) {
    m_headers.clear();
    m_statusCode = 0;
    m_cut = false;
    HttpGetOptions options;
    options.httpsOnly = true;
    options.caFile = m_caFile;
    options.userAgent = agent;
    options.connectTimeoutMs = kConnectTimeoutMs;
    options.timeoutMs = 0; // a large installer may take long; the low-speed limit ends a stall
    options.lowSpeedBytes = kLowSpeedBytes;
    options.lowSpeedSeconds = kLowSpeedSeconds;
    options.maxBytes = maxBytes;
    options.onStep = [this](HttpStep step, const CString& detail) {
        ShowStatus(StepText(step, detail));
    };
    const std::uint64_t startMs = GetTickCount64();
    options.onData = [this, startMs](size_t soFar) { ShowStatus(ReadText(soFar, startMs)); };

    HttpResponse response = HttpGet(url, options);
    if (!response.completed) {
        m_lastError = response.error;
        ShowStatus(m_lastError);
        return 0;
    }
    m_statusCode = response.status;
    m_headers = std::move(response.headers);
    m_cut = response.truncated;
    if (m_cut)
        m_lastError.Format("The file is larger than %zu bytes.", maxBytes);
    bytes = std::move(response.body);
    ShowStatus(CString());
    return 1;
}

int CHttpDownloader::DownloadText(const CString& url, CString& text, size_t maxBytes) {
    std::string bytes;
    if (!Download(url, bytes, maxBytes))
        return 0;
    text = CString(bytes.c_str(), int(std::strlen(bytes.c_str())));
    return 1;
}

} // namespace sundry::internal
