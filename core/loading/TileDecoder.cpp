/*
 * Reads or saves tile files and decodes their images on a worker thread, leaving only the texture
 * to be made by the caller. Read and Save queue a Job and return its Ticket; Run takes jobs in
 * order, lets Work fill the ticket and then sets done. Until done is seen with an acquire load,
 * the ticket's other fields belong to the worker; afterwards MakeTexture can use them. A count
 * shared by the decoders lets WaitForIdle see when their work is finished.
 */
#include "core/loading/TileDecoder.h"

#include <chrono>
#include <exception>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/base/Files.h"
#include "platform/media/bundle/BundleReader.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/Image.h"

namespace {
// Jobs queued or under way in every decoder.
std::atomic<int> pendingJobs{0};
}  // namespace

// Returns when the count reaches zero or after maxMs, without telling which, so a caller still has
// to look at its ticket.
void TileDecoder::WaitForIdle(int maxMs) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (pendingJobs.load(std::memory_order_acquire) > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

std::shared_ptr<engine::Texture2D> TileDecoder::Ticket::MakeTexture() {
    if (outcome != Outcome::Image) return nullptr;
    auto texture = engine::Texture2D::Create(width, height, format);
    texture->SetName(name);
    texture->SetPixels32(pixels);
    // The swap gives the pixel memory back, which clear() would keep. The outcome stays Image, so
    // a ticket is good for one texture.
    std::vector<render::Color32>().swap(pixels);
    // Only drawn: the pixels need not stay here once on the device.
    texture->Apply(false, true);
    return texture;
}

TileDecoder::TileDecoder() {
    thread_.Start([this] { Run(); });
}

// Queued jobs are dropped and their tickets never become done. With three queued and one under way
// the count falls from 4 to 1 here, and the running job takes off the last one before Join
// returns.
TileDecoder::~TileDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        pendingJobs.fetch_sub(static_cast<int>(jobs_.size()), std::memory_order_acq_rel);
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.Join();
}

std::shared_ptr<TileDecoder::Ticket> TileDecoder::Read(std::string path, bool deleteIfNoImage) {
    return Queue(Job{std::make_shared<Ticket>(), std::move(path), {}, false, deleteIfNoImage});
}

std::shared_ptr<TileDecoder::Ticket> TileDecoder::Save(std::string path, std::vector<uint8_t> bytes) {
    return Queue(Job{std::make_shared<Ticket>(), std::move(path), std::move(bytes), true, true});
}

std::shared_ptr<TileDecoder::Ticket> TileDecoder::Queue(Job job) {
    std::shared_ptr<Ticket> ticket = job.ticket;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // Counted under the lock, so the worker cannot take the job and subtract it before it was
        // added.
        pendingJobs.fetch_add(1, std::memory_order_acq_rel);
    }
    wake_.notify_one();
    return ticket;
}

void TileDecoder::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // The condition is tested before sleeping, so a job queued while the worker was busy
            // is not missed.
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            Work(job);
        } catch (const std::exception& e) {
            // Work may have thrown with the ticket partly filled; the outcome is set so that
            // MakeTexture returns null.
            job.ticket->outcome = Outcome::NoImage;
            job.ticket->error = e.what();
        }
        // Has to be the last write to the ticket, as the release order publishes the fields before
        // it. The count drops only afterwards, so a job no longer counted here is already marked
        // done.
        job.ticket->done.store(true, std::memory_order_release);
        pendingJobs.fetch_sub(1, std::memory_order_acq_rel);
    }
}

void TileDecoder::Work(Job& job) {
    Ticket& ticket = *job.ticket;
    if (job.save && job.bytes.empty()) {
        ticket.outcome = Outcome::NoImage;
        ticket.error = "no bytes";
        return;
    }
    if (job.save) {
        const std::string_view text(reinterpret_cast<const char*>(job.bytes.data()), job.bytes.size());
        // A failed write does not end the job: the bytes are in memory and are decoded all the
        // same.
        ticket.saved = base::files::WriteAtomic(job.path, text, base::files::Flush::None);
    } else {
        std::optional<std::string> file = base::files::ReadAll(job.path);
        if (!file) {
            ticket.outcome = Outcome::NoFile;
            ticket.error = "no file";
            return;
        }
        job.bytes.assign(file->begin(), file->end());
    }
    Decode(job.bytes, ticket);
    // After a failed write the file at the path is not the one this job brought, so it is left
    // alone.
    if (ticket.outcome != Outcome::Image && job.deleteIfNoImage && ticket.saved) base::files::Delete(job.path);
}

void TileDecoder::Decode(const std::vector<uint8_t>& bytes, Ticket& ticket) {
    // Set first so that each early return below means no image; Image is set last, once the size,
    // format and pixels are in place.
    ticket.outcome = Outcome::NoImage;
    if (!media::LooksLikeBundle(bytes.data(), bytes.size())) {
        ticket.error = "not an asset bundle";
        return;
    }
    media::BundleReadResult read = media::ReadBundle(bytes);
    if (!read.ok()) {
        ticket.error = read.error;
        return;
    }
    const media::BundleEntry& main = read.entries.front();
    if (main.kind != media::BundleEntryKind::Image) {
        ticket.error = "the bundle's main entry is no image";
        return;
    }
    render::Image image;
    if (!render::DecodeImage(main.data, image, &ticket.error, MaxPixels)) return;
    // As a texture loads an image: PNG with its alpha, JPEG opaque.
    const bool png = main.data.size() >= 4 && main.data[0] == 0x89 && main.data[1] == 'P';
    ticket.format = png ? render::TextureFormat::ARGB32 : render::TextureFormat::RGB24;
    if (!png)
        for (auto& p : image.pixels) p.a = 255;
    ticket.name = main.name;
    ticket.width = image.width;
    ticket.height = image.height;
    ticket.pixels = std::move(image.pixels);
    ticket.outcome = Outcome::Image;
}
