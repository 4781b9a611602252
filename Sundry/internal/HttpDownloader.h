// One download at a time over HTTPS (address and redirects), with the
// update check's transport rules: the server verified against the CA file
// of the settings (or the system's store), a connect time-out, a low-speed
// limit, a cap on the size, and the result judged by the final numeric
// status. Status texts of each step go to an optional sink.
#pragma once

#include "platform/cstring.h"

#include <cstddef>
#include <functional>
#include <string>

namespace sundry::internal {

class CHttpDownloader {
public:
    using StatusSink = std::function<void(const CString& status)>;

    explicit CHttpDownloader(CString caFile = CString()) : m_caFile(std::move(caFile)) {}

    // Shows each status text (the sink runs on the downloading thread).
    void SetStatusSink(StatusSink sink) { m_sink = std::move(sink); }

    // 1 when the transfer ran, whatever the HTTP status (see StatusCode);
    // 0 on a transfer failure, with the reason in GetLastError(). A body
    // longer than maxBytes is cut there and marked (WasCut).
    int Download(const CString& url, std::string& bytes, size_t maxBytes,
                 const CString& agent = "Sundry");
    // The same, the bytes taken as text up to the first zero byte.
    int DownloadText(const CString& url, CString& text, size_t maxBytes);

    long StatusCode() const { return m_statusCode; }
    const std::string& GetHeaders() const { return m_headers; }
    bool WasCut() const { return m_cut; }
    const CString& GetLastError() const { return m_lastError; }
    const CString& GetLastStatus() const { return m_lastStatus; }
    // Nothing stays open between downloads; kept for the callers' shape.
    void Close() {}

private:
    void ShowStatus(const CString& status);

    CString m_caFile;
    StatusSink m_sink;
    long m_statusCode = 0;
    std::string m_headers;
    bool m_cut = false;
    CString m_lastError;
    CString m_lastStatus;
};

} // namespace sundry::internal
