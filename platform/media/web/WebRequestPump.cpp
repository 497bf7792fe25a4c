/*
 * Carries out web requests for a main thread that keeps calling Poll. Start checks the address and
 * puts a Transfer into active_; network transfers then belong to the curl multi handle, file reads
 * to the reader thread. Whatever ends an active transfer (a result, a timeout, an abort or the
 * teardown) goes through Complete, which settles the request and queues it in toNotify_. Poll runs
 * the callbacks last, when its lists are consistent again. Timeouts and aborts are noticed only in
 * Poll, so without further calls they have no effect.
 */
#include "platform/media/web/WebRequestPump.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/base/Log.h"

namespace media {

namespace {

// One file:// read, shared by the main thread and the reader thread. The reader fills in bytes and
// error and hands the read back under its lock; until then the main thread touches only `cancelled`.
struct FileRead {
    std::string path;
    size_t maxBytes = 0;
    std::atomic<bool> cancelled{false};
    std::vector<uint8_t> bytes;
    std::string error;
};

}  // namespace

// A transfer has either an easy handle or a file, never both. It lives on the heap because curl
// keeps its raw address, which must stay the same while active_ grows or is compacted.
struct WebRequestPump::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::shared_ptr<FileRead> file;
    // Set by Complete. The entry stays in active_ until Poll sweeps it out, so loops over that
    // list have to skip it.
    bool done = false;
    // Curl reads the form from here without a copy of its own, so it must stay unchanged until the
    // easy handle is gone.
    std::string postBody;
    int64_t deadlineMs = 0;
    // Limit for network bodies; a file read carries its limit in FileRead.
    size_t maxBytes = 0;
    // Lets Poll tell a body over the limit from other write errors.
    bool tooLarge = false;
};

// The pump's one reader thread: takes file reads in order, hands each back when it ends. A read
// waits in poll() beside a wake pipe, so a cancel or the teardown ends even a read that waits for
// a writer that never comes.
class WebRequestPump::FileReader {
public:
    explicit FileReader(void* multi) : multi_(multi) {
        // Both ends are non-blocking: Wake must not stall the main thread on a full pipe, and
        // DrainWake relies on a read of the empty pipe returning.
        if (pipe2(wakePipe_, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe_[0] = wakePipe_[1] = -1;
        // Started in the body, when all members are initialised, because Run uses them at once.
        thread_ = std::thread([this] { Run(); });
    }
    // The notify reaches a reader that waits for work, the byte in the pipe one that waits in
    // poll(). The pipe is closed only after the join, or the reader could poll a descriptor that
    // is closed or already reused.
    ~FileReader() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        ready_.notify_one();
        Wake();
        thread_.join();
        for (int fd : wakePipe_)
            if (fd >= 0) ::close(fd);
    }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    void Add(std::shared_ptr<FileRead> read) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(read));
        }
        ready_.notify_one();
    }
    // Lets a read that waits look again at its cancel flag.
    void Wake() {
        if (wakePipe_[1] < 0) return;
        const char byte = 1;
        [[maybe_unused]] ssize_t n = ::write(wakePipe_[1], &byte, 1);  // a full pipe is awake already
    }
    std::vector<std::shared_ptr<FileRead>> TakeDone() {
        std::lock_guard lock(mutex_);
        std::vector<std::shared_ptr<FileRead>> done;
        done.swap(done_);
        return done;
    }

private:
    void Run() {
        while (true) {
            std::shared_ptr<FileRead> read;
            {
                std::unique_lock lock(mutex_);
                // The predicate covers spurious wake-ups and a notify sent while the reader was
                // busy with a file.
                ready_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) return;
                read = std::move(queue_.front());
                queue_.pop_front();
            }
            // A read cancelled in the queue is skipped but still handed back; CollectFileReads
            // then finds no live transfer for it and drops it.
            if (!read->cancelled) Read(*read);
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                done_.push_back(std::move(read));
            }
            // Ends a curl_multi_poll in WaitForActivity. This is the one multi call that curl
            // allows from another thread while the handle is in use.
            if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
        }
    }

    bool Stopping() {
        std::lock_guard lock(mutex_);
        return stopping_;
    }

    // Several wakes may have piled up; one pass takes them all, and the caller then looks at the
    // flags again. A cancel sets its flag before it writes the byte, so it can't be missed.
    void DrainWake() {
        char buffer[64];
        while (::read(wakePipe_[0], buffer, sizeof buffer) > 0) {
        }
    }

    // Non-blocking, so that opening a pipe with no writer yet does not wait; poll() then waits
    // until there is something to read.
    void Read(FileRead& file) {
        const std::string cannotRead = curl_easy_strerror(CURLE_FILE_COULDNT_READ_FILE);
        const int fd = ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            file.error = cannotRead;
            return;
        }
        struct stat info {};
        // Opening a directory for reading succeeds, so it has to be turned away here.
        if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
            ::close(fd);
            file.error = cannotRead;
            return;
        }
        uint8_t buffer[64 * 1024];
        while (!file.cancelled && !Stopping()) {
            pollfd waits[2] = {{fd, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
            // No time limit here: the deadline is watched by Poll on the main thread, which
            // cancels the read and writes to the pipe. With a count of 1 the second entry's
            // revents stays 0.
            const int ready = ::poll(waits, wakePipe_[0] >= 0 ? 2 : 1, -1);
            if (ready < 0) {
                if (errno == EINTR) continue;
                file.error = cannotRead;
                break;
            }
            if (waits[1].revents != 0) DrainWake();
            // Any event on the file leads to read(), even a hang-up without data, because read()
            // tells the end of the file from an error.
            if (waits[0].revents == 0) continue;
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
                file.error = cannotRead;
                break;
            }
            if (n == 0) break;
            // Checked before the bytes are stored. With a limit of 100000, a chunk of 65536 fits,
            // and a second of 34465 makes 100001 and fails; exactly 100000 passes.
            if (file.bytes.size() + static_cast<size_t>(n) > file.maxBytes) {
                file.error = "response too large";
                break;
            }
            file.bytes.insert(file.bytes.end(), buffer, buffer + n);
        }
        ::close(fd);
        // A failed read hands back no partial content.
        if (!file.error.empty()) file.bytes.clear();
    }

    void* multi_;
    int wakePipe_[2] = {-1, -1};
    // Guards stopping_, queue_ and done_. It is not held during file I/O, so Add and TakeDone
    // never wait for a disk.
    std::mutex mutex_;
    std::condition_variable ready_;
    bool stopping_ = false;
    std::deque<std::shared_ptr<FileRead>> queue_;
    std::vector<std::shared_ptr<FileRead>> done_;
    std::thread thread_;
};

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

void GlobalInit() {
    // Shared by all pumps of the process, as curl's global setup must come before its other calls
    // and is needed once.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

int64_t SteadyNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool HasScheme(const std::string& url, const char* scheme) {
    size_t n = std::char_traits<char>::length(scheme);
    if (url.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
}

// The local path of a file:// address, decoded; none for an address that names no local file.
std::optional<std::string> LocalPath(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return std::nullopt;
    std::optional<std::string> path;
    char* part = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_PATH, &part, CURLU_URLDECODE) == CURLUE_OK && part && part[0] == '/')
        path = part;
    curl_free(part);
    curl_url_cleanup(parsed);
    return path;
}

// Called for statuses from 400 up. Codes not listed fall back to their class: 418 reads "Client
// Error", 505 "Server Error".
const char* ReasonPhrase(long status) {
    switch (status) {
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 410: return "Gone";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return status < 500 ? "Client Error" : "Server Error";
    }
}

}  // namespace

size_t WebRequestPump::WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::vector<uint8_t>& bytes = transfer->request->bytes_;
    // Checked before storing: with a limit of 100 and 90 bytes held, a chunk of 16 would make 106
    // and is refused whole.
    if (bytes.size() + n > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl stop the transfer with a write error
    }
    bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
    return n;
}

WebRequestPump::WebRequestPump(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) clock_ = SteadyNowMs;
    GlobalInit();
    multi_ = curl_multi_init();
}

WebRequestPump::~WebRequestPump() {
    // Comes first because Complete still needs the multi handle and the reader.
    for (auto& transfer : active_) Complete(*transfer, "aborted", 0);
    active_.clear();
    files_.reset();  // joins the reader before the multi handle it wakes is gone
    if (multi_) curl_multi_cleanup(Multi(multi_));
    // Callers may still hold their handles; they see the requests as failed, but no callback runs
    // once the pump is gone.
    for (auto& request : toNotify_) request->callbacks_.clear();
}

std::shared_ptr<WebRequest> WebRequestPump::Get(const std::string& url, const WebRequestOptions& options) {
    return Start(url, nullptr, options);
}

std::shared_ptr<WebRequest> WebRequestPump::Post(const std::string& url, const WebForm& form,
                                                 const WebRequestOptions& options) {
    std::string body = form.Encode();
    // A non-null pointer is what makes it a POST, so an empty form is still posted. Start copies
    // the text, so the local may go.
    return Start(url, &body, options);
}

// Always returns a request: a failure to start is reported on the request itself, not by null or
// an exception from the thread start.
std::shared_ptr<WebRequest> WebRequestPump::Start(const std::string& url, const std::string* postBody,
                                                  const WebRequestOptions& options) {
    std::shared_ptr<WebRequest> request(new WebRequest(url));
    // The request is done before the caller gets it, so a callback added with OnDone runs at once.
    auto failNow = [&](const char* error, bool refused = false) {
        request->addressRefused_ = refused;
        request->Finish(error, 0);
        toNotify_.push_back(request);
        return request;
    };
    bool isFile = HasScheme(url, "file://");
    if (!isFile && !HasScheme(url, "http://") && !HasScheme(url, "https://")) return failNow("unsupported URL", true);
    if (isFile && postBody) return failNow("unsupported URL", true);
    if (!multi_) return failNow("web requests unavailable");
    if (isFile) {
        auto path = LocalPath(url);
        if (!path) return failNow(curl_easy_strerror(CURLE_URL_MALFORMAT), true);
        auto file = std::make_shared<FileRead>();
        file->path = std::move(*path);
        file->maxBytes = options.maxBytes;
        try {
            // If the thread can't start, files_ stays empty and the next file request tries again.
            if (!files_) files_ = std::make_unique<FileReader>(multi_);
        } catch (const std::system_error&) {
            return failNow("web requests unavailable");
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->request = request;
        transfer->file = file;
        // A negative timeout counts as 0. At clock 1000, a timeout of 30000 gives the deadline
        // 31000, and -5 gives 1000, which the next Poll already treats as passed unless the read
        // has finished.
        transfer->deadlineMs = clock_() + std::max<int64_t>(0, options.timeoutMs);
        active_.push_back(std::move(transfer));
        files_->Add(std::move(file));
        return request;
    }
    CURL* easy = curl_easy_init();
    if (!easy) return failNow("web requests unavailable");

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = easy;
    transfer->deadlineMs = clock_() + std::max<int64_t>(0, options.timeoutMs);
    transfer->maxBytes = options.maxBytes;

    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Only the schemes we serve; a redirect must never lead to a local file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    // Keeps curl from using signals for timeouts, which would not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // Poll gets from a finished easy handle back to its Transfer through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (postBody) {
        transfer->postBody = *postBody;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Curl keeps this pointer, hence the copy in the transfer; postBody itself belongs to the
        // caller.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
        // A form goes out once: on a kept-alive connection that the peer has dropped, the transport
        // would send it again on a new one, and a login or a check would reach the server twice.
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    }
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        // Transfer has no destructor that frees the handle, so it is released by hand on this
        // path.
        curl_easy_cleanup(easy);
        return failNow("web requests unavailable");
    }
    active_.push_back(std::move(transfer));
    return request;
}

// The first outcome wins and later calls do nothing. The transfer is not erased here, because Poll
// and the destructor call this while they walk active_.
void WebRequestPump::Complete(Transfer& transfer, std::string error, int statusCode) {
    if (transfer.done) return;
    transfer.done = true;
    if (transfer.file && files_) {
        // A read still running is dropped when it ends; one still queued is never started.
        transfer.file->cancelled = true;
        files_->Wake();
    }
    if (transfer.easy) {
        // Curl wants a handle taken out of the multi handle before it is cleaned up.
        curl_multi_remove_handle(Multi(multi_), transfer.easy);
        curl_easy_cleanup(transfer.easy);
        transfer.easy = nullptr;
    }
    transfer.request->Finish(std::move(error), statusCode);
    toNotify_.push_back(transfer.request);
}

void WebRequestPump::Poll() {
    if (multi_) {
        int running = 0;
        curl_multi_perform(Multi(multi_), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&transfer));
            if (!transfer || transfer->done) continue;
            // Copied now, because the message does not survive the removal of the handle in
            // Complete.
            CURLcode result = message->data.result;
            long status = 0;
            curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
            std::string error;
            // The size limit is tested first, since curl reports it only as a write error. An HTTP
            // error status is a success to curl, so it is checked last and gives, for example,
            // "404 Not Found"; the body received stays readable.
            if (transfer->tooLarge) {
                error = "response too large";
            } else if (result != CURLE_OK) {
                error = curl_easy_strerror(result);
                transfer->request->addressRefused_ = result == CURLE_UNSUPPORTED_PROTOCOL || result == CURLE_URL_MALFORMAT;
            } else if (status >= 400) {
                error = std::to_string(status) + " " + ReasonPhrase(status);
            }
            Complete(*transfer, std::move(error), static_cast<int>(status));
        }
    }
    // Results are collected before the deadlines are checked, so a transfer that finished by this
    // call keeps its result even when its time is up.
    CollectFileReads();

    int64_t now = clock_();
    for (auto& transfer : active_) {
        if (transfer->done) continue;
        if (transfer->request->abortRequested_) {
            Complete(*transfer, "aborted", 0);
        } else if (now >= transfer->deadlineMs) {
            Complete(*transfer, "timed out", 0);
        }
    }
    // Swept before the callbacks run, so Running() no longer counts finished transfers when a
    // callback asks.
    active_.erase(std::remove_if(active_.begin(), active_.end(), [](const auto& t) { return t->done; }),
                  active_.end());

    std::vector<std::shared_ptr<WebRequest>> finished;
    // A callback may start a request that fails at once and so adds to toNotify_; the swap keeps
    // this loop intact and leaves the new entry for the next Poll. The local list also keeps each
    // request alive while its callbacks run.
    finished.swap(toNotify_);
    for (auto& request : finished) request->RunCallbacks();
}

void WebRequestPump::CollectFileReads() {
    if (!files_) return;
    for (const std::shared_ptr<FileRead>& file : files_->TakeDone()) {
        // Matched by identity, so two reads of the same path stay apart; network transfers have a
        // null file and never match.
        auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t->file == file; });
        if (it == active_.end() || (*it)->done) continue;  // aborted or timed out while it was read
        Transfer& transfer = **it;
        // The reader gave the file up under its lock before TakeDone returned it, so it can be
        // moved from without one.
        transfer.request->bytes_ = std::move(file->bytes);
        Complete(transfer, std::move(file->error), 0);
    }
}

size_t WebRequestPump::ReadingFiles() const {
    return static_cast<size_t>(
        std::count_if(active_.begin(), active_.end(), [](const auto& t) { return t->file && !t->done; }));
}

void WebRequestPump::WaitForActivity(int maxMs) {
    // With nothing active there is nothing to wait for.
    if (!multi_ || active_.empty()) return;
    int events = 0;
    // Completes nothing itself: a Poll must follow. With no sockets open, curl_multi_poll still
    // waits out maxMs, and the reader's wake-up ends it early.
    curl_multi_poll(Multi(multi_), nullptr, 0, maxMs, &events);
}

}  // namespace media
