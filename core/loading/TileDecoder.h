#pragma once
// Reads, saves and decodes the map's ground images (tiles and the overview) on a thread of its own, so
// that a frame never waits for a file, a cache write or a PNG: the main thread only makes the texture
// from the decoded pixels and sends it to the device. One job at a time, in the order asked; a job
// nobody waits for any more is still finished and then dropped.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Thread.h"
#include "platform/render/backend/RenderTypes.h"

namespace engine {
class Texture2D;
}

class TileDecoder {
public:
    // The largest image taken as a ground image (tiles are 512 pixels; an overview is small).
    static constexpr size_t MaxPixels = 4096u * 4096u;

    enum class Outcome { Pending, Image, NoFile, NoImage };

    // What a coroutine awaits (`co_await ticket;`); the fields are the worker's until done.
    struct Ticket {
        bool keepWaiting() const { return !done.load(std::memory_order_acquire); }
        Outcome outcome = Outcome::Pending;
        bool saved = true;  // a download's bytes reached the cache
        int width = 0;
        int height = 0;
        render::TextureFormat format = render::TextureFormat::ARGB32;
        std::vector<render::Color32> pixels;  // bottom row first
        std::string name;                     // the image's entry in the bundle
        std::string error;                    // why there is no image
        // The image as a texture on the device, its pixels not kept; null without an image. Main thread.
        std::shared_ptr<engine::Texture2D> MakeTexture();

        std::atomic<bool> done{false};
    };

    TileDecoder();
    ~TileDecoder();  // waits for the job under way; the others are dropped
    TileDecoder(const TileDecoder&) = delete;
    TileDecoder& operator=(const TileDecoder&) = delete;

    // The bundle file at path, its main entry decoded. A file that is there but holds no image is
    // deleted when deleteIfNoImage is set (a damaged cache copy must not stand in for the tile).
    std::shared_ptr<Ticket> Read(std::string path, bool deleteIfNoImage);
    // Downloaded bundle bytes: written to path (atomically, not waited for on the disk), then decoded.
    // Bytes written that hold no image are deleted again.
    std::shared_ptr<Ticket> Save(std::string path, std::vector<uint8_t> bytes);

    // The image of bundle bytes (its first entry, which must be an image) into the ticket. Any thread.
    static void Decode(const std::vector<uint8_t>& bytes, Ticket& ticket);

    // Waits up to maxMs until no decoder has a job queued or under way. For tests that step frames by
    // hand as fast as they can; the frame loop never calls it.
    static void WaitForIdle(int maxMs);

private:
    struct Job {
        std::shared_ptr<Ticket> ticket;
        std::string path;
        std::vector<uint8_t> bytes;
        bool save = false;
        bool deleteIfNoImage = false;
    };
    std::shared_ptr<Ticket> Queue(Job job);
    void Run();
    static void Work(Job& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stop_ = false;
    base::Thread thread_;
};
