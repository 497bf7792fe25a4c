/*
 * Stands in for a graphics device by keeping records of what it is asked to do, without producing
 * pixels. Textures and targets are table entries under ids from one counter, and draws, clears and
 * discards gather in the current frame until EndFrame moves it to the kept ones. Quad draws are
 * first stored cheaply as pending calls; Expand later turns them into one record per quad, in the
 * order they were made.
 */
#include "platform/render/backend/RecordingDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/render/backend/ShaderLibrary.h"

namespace render {

RecordingDevice::RecordingDevice(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight), viewport_{0, 0, screenWidth, screenHeight} {
    caps_.renderer = "recording";
    caps_.version = "recording 1";
    caps_.maxTextureSize = 8192;
    caps_.maxTextureUnits = 16;
    caps_.imageEffects = true;
    caps_.depthTextures = true;
    caps_.halfFloatTargets = true;
    caps_.renderTargets = true;
    caps_.textures3D = true;
}

std::uint32_t RecordingDevice::CreateTexture3D(int width, int height, int depth) {
    std::uint32_t id = CreateTexture(width, height);
    // Set after CreateTexture, which gives each entry a depth of 1 and repeat wrapping.
    textures_[id].depth = depth;
    textures_[id].wrap = WrapMode::Clamp;
    return id;
}

void RecordingDevice::UploadTexture3D(std::uint32_t texture, int width, int height, int depth, const Color32*) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    it->second.width = width;
    it->second.height = height;
    it->second.depth = depth;
    ++it->second.uploads;
}

void RecordingDevice::DrawProcedural(const ProceduralCall& call) {
    // The count of draws so far places this call among the ordinary draws, which are kept in a
    // separate list.
    current_.procedurals.push_back({target_, call.shader ? call.shader->name : std::string(), call.pass, call.topology,
                                    call.vertexCount, DrawsSoFar()});
}

void RecordingDevice::DiscardContents(std::uint32_t target) {
    if (targets_.count(target)) current_.discards.push_back({target, DrawsSoFar()});
}

const RecordingDevice::TextureInfo* RecordingDevice::FindTarget(std::uint32_t target) const {
    return FindTexture(TargetTexture(target));
}

std::uint32_t RecordingDevice::TargetTexture(std::uint32_t target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? 0 : it->second;
}

std::uint32_t RecordingDevice::CreateTexture(int width, int height) {
    std::uint32_t id = nextId_++;
    textures_[id] = TextureInfo{width, height, 0, FilterMode::Bilinear, WrapMode::Repeat, false, 1};
    return id;
}

void RecordingDevice::UploadTexture(std::uint32_t texture, int width, int height, const Color32*) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    it->second.width = width;
    it->second.height = height;
    ++it->second.uploads;
}

void RecordingDevice::SetSampler(std::uint32_t texture, FilterMode filter, WrapMode wrap) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    it->second.filter = filter;
    it->second.wrap = wrap;
}

void RecordingDevice::DestroyTexture(std::uint32_t texture) { textures_.erase(texture); }

Device::TargetHandles RecordingDevice::CreateTarget(int width, int height, RenderTextureFormat format, int) {
    // A refused format returns empty handles before any id is used up.
    if (!SupportsRenderTextureFormat(format)) return {};
    std::uint32_t color = CreateTexture(width, height);
    textures_[color].isTarget = true;
    textures_[color].wrap = WrapMode::Clamp;
    // Taken from the same counter as textures, so a target's id never equals that of its colour
    // texture.
    std::uint32_t target = nextId_++;
    targets_[target] = color;
    return {target, color};
}

void RecordingDevice::DestroyTarget(std::uint32_t target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // The colour texture belongs to the target and goes with it. It must be erased first, while
    // the iterator still holds its id.
    textures_.erase(it->second);
    targets_.erase(it);
}

void RecordingDevice::SetTarget(std::uint32_t target, const IntRect& viewport) {
    // An unknown target falls back to 0. This comes before the comparison, so that asking for an
    // unknown target while 0 is bound counts as no change.
    if (target != 0 && !targets_.count(target)) target = 0;
    if (target != target_) ++stats_.targetChanges;
    target_ = target;
    viewport_ = viewport;
}

void RecordingDevice::Clear(bool color, const Color& value, bool depth) {
    current_.clears.push_back({target_, color, value, depth});
}

// Records a draw in one of two ways: indexed meshes at once, as a single record, and quads as a
// pending call. A draw that is rejected returns before the counters move, so it leaves no trace in
// the frame or the statistics.
void RecordingDevice::Draw(const DrawCall& call) {
    const bool indexed = !call.indices.empty();
    if (indexed) {
        // One index out of range drops the whole draw, which also ensures that an accepted mesh
        // has a first vertex to take its colour from.
        for (std::uint32_t i : call.indices)
            if (i >= call.vertices.size()) return;
        if (call.indices.size() < 3) return;
    }
    // Four vertices make a quad and a remainder is ignored: 10 vertices give 2 quads. A mesh
    // counts as 1 here only to pass the check below.
    const std::size_t quads = indexed ? 1 : call.vertices.size() / 4;
    if (quads == 0) return;
    const int index = current_.drawCalls++;
    ++stats_.drawCalls;
    if (!indexed) stats_.quads += static_cast<int>(quads);
    if (indexed) {
        // In order after the quad draws before it.
        Expand(current_);
        std::vector<Vec3> corners(call.vertices.size());
        for (std::size_t i = 0; i < corners.size(); ++i) corners[i] = {call.vertices[i].x, call.vertices[i].y, call.vertices[i].z};
        // The bounds cover all the vertices passed in, including those that no index uses.
        Record(current_, target_, viewport_, call, index, corners.data(), corners.size(), call.vertices[0].color);
        return;
    }
    RecordedFrame::PendingCall pending;
    pending.target = target_;
    pending.viewport = viewport_;
    pending.call = call;
    // The stored call must not keep spans into the caller's memory. Its vertices are either kept
    // alive through the held owner or copied as corners below; the empty indices also make Record
    // treat it as quads.
    pending.call.vertices = {};
    pending.call.indices = {};
    pending.call.vertexOwner = nullptr;
    pending.drawCall = index;
    pending.firstQuad = current_.pendingCorners.size();
    pending.quads = quads;
    current_.pendingQuads += quads;
    // With an owner to share, nothing is copied: holding it keeps the vertices alive until the
    // call is expanded.
    if (call.vertexOwner) {
        pending.held = call.vertexOwner;
        pending.heldVertices = call.vertices;
        current_.pending.push_back(std::move(pending));
        return;
    }
    current_.pendingCorners.reserve(current_.pendingCorners.size() + quads);
    for (std::size_t q = 0; q < quads; ++q) {
        const Vertex* v = call.vertices.data() + q * 4;
        // A quad takes its colour from its first vertex alone, as it also does when expanded from
        // held vertices.
        current_.pendingCorners.push_back(
            {{{v[0].x, v[0].y, v[0].z}, {v[1].x, v[1].y, v[1].z}, {v[2].x, v[2].y, v[2].z}, {v[3].x, v[3].y, v[3].z}}, v[0].color});
    }
    current_.pending.push_back(std::move(pending));
}

// Turns the pending calls into draw records, oldest first, then empties the pending lists. A
// second call therefore does nothing until more quads arrive.
void RecordingDevice::Expand(RecordedFrame& frame) {
    if (frame.pending.empty()) return;
    frame.draws.reserve(frame.draws.size() + frame.pendingQuads);
    for (const RecordedFrame::PendingCall& p : frame.pending) {
        if (p.held) {
            for (std::size_t q = 0; q < p.quads; ++q) {
                const Vertex* v = p.heldVertices.data() + q * 4;
                const Vec3 corners[4] = {{v[0].x, v[0].y, v[0].z}, {v[1].x, v[1].y, v[1].z}, {v[2].x, v[2].y, v[2].z}, {v[3].x, v[3].y, v[3].z}};
                Record(frame, p.target, p.viewport, p.call, p.drawCall, corners, 4, v[0].color);
            }
            continue;
        }
        // firstQuad is the size pendingCorners had when the call came in, so each copied call
        // finds its own run: after a call of 3 quads, the next starts at 3.
        for (std::size_t q = p.firstQuad; q < p.firstQuad + p.quads; ++q)
            Record(frame, p.target, p.viewport, p.call, p.drawCall, frame.pendingCorners[q].corners, 4,
                   frame.pendingCorners[q].color);
    }
    frame.pending.clear();
    frame.pendingCorners.clear();
    frame.pendingQuads = 0;
}

// Builds one record from a quad's or a mesh's corners, with bounds both in the draw's own
// coordinates and in viewport pixels. At least one corner is required, as the first one gives the
// depth and starts the bounds.
void RecordingDevice::Record(RecordedFrame& frame, std::uint32_t target, const IntRect& viewport, const DrawCall& call,
                             int drawCall, const Vec3* corners, std::size_t cornerCount, Color32 color) {
    const bool indexed = !call.indices.empty();
    RecordedDraw d;
    d.target = target;
    d.texture = call.mainTexture;
    d.shader = call.shader;
    d.shaderName = call.shader ? call.shader->name : std::string();
    d.pass = call.pass;
    d.clip = call.clip;
    d.material = call.material;
    d.drawCall = drawCall;
    d.depth = corners[0].z;
    d.color = ToColor(color);
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    float sMinX = 1e30f, sMaxX = -1e30f, sMinY = 1e30f, sMaxY = -1e30f;
    Vec2 fewCorners[4];
    // Quads use the fixed array, so the usual case allocates no memory here.
    std::vector<Vec2> manyCorners(cornerCount > 4 ? cornerCount : 0);
    Vec2* screen = cornerCount > 4 ? manyCorners.data() : fewCorners;
    for (std::size_t i = 0; i < cornerCount; ++i) {
        const Vec3& c = corners[i];
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
        Vec3 ndc = call.viewProj.TransformPoint(c);
        // Maps -1..1 onto the viewport: with x = 100 and width = 800, an ndc.x of 0.5 lands at 100
        // + 0.75 * 800 = 700.
        screen[i] = {viewport.x + (ndc.x + 1.0f) * 0.5f * viewport.width, viewport.y + (ndc.y + 1.0f) * 0.5f * viewport.height};
        sMinX = std::min(sMinX, screen[i].x);
        sMaxX = std::max(sMaxX, screen[i].x);
        sMinY = std::min(sMinY, screen[i].y);
        sMaxY = std::max(sMaxY, screen[i].y);
    }
    d.rect = {minX, minY, maxX - minX, maxY - minY};
    d.screenRect = {sMinX, sMinY, sMaxX - sMinX, sMaxY - sMinY};
    // Signed area of the corner loop: counter-clockwise is the face the sprite was made with.
    float area = 0;
    // The sum is twice the area, but only its sign is used. Corners (0,0), (1,0), (1,1), (0,1)
    // give +2; the reverse order gives -2 and is marked mirrored. Meshes skip the loop and stay
    // unmirrored.
    for (std::size_t i = 0; !indexed && i < 4; ++i) {
        const Vec2& a = screen[i];
        const Vec2& b = screen[(i + 1) % 4];
        area += a.x * b.y - b.x * a.y;
    }
    d.mirrored = area < 0;
    d.triangles = indexed ? static_cast<int>(call.indices.size() / 3) : 0;
    frame.draws.push_back(std::move(d));
}

bool RecordingDevice::ReadPixels(std::uint32_t, const IntRect&, std::vector<Color32>&) { return false; }

namespace {
// Empties a frame and keeps its storage, so that a steady stream of frames allocates nothing new.
void ClearFrame(RecordedFrame& frame) {
    frame.draws.clear();
    frame.pending.clear();
    frame.pendingCorners.clear();
    frame.pendingQuads = 0;
    frame.procedurals.clear();
    frame.clears.clear();
    frame.discards.clear();
    frame.drawCalls = 0;
}
}  // namespace

void RecordingDevice::BeginFrame() {
    Device::BeginFrame();
    // Whatever was recorded since the last EndFrame is dropped here.
    ClearFrame(current_);
}

// Stores the finished frame and, once more than keptFrames_ are held, reuses the oldest one's
// storage for the next. With 2 kept, the third call moves the first frame out, erases its slot and
// clears it as the new current frame.
void RecordingDevice::EndFrame() {
    frames_.push_back(std::move(current_));
    current_ = {};
    if (frames_.size() > keptFrames_) {
        current_ = std::move(frames_.front());
        frames_.erase(frames_.begin());
        ClearFrame(current_);
    }
}

void RecordingDevice::SetKeptFrames(std::size_t frames) {
    // At least one frame stays, so the one just ended can still be read after EndFrame. Lowering
    // the limit drops the oldest frames first.
    keptFrames_ = std::max<std::size_t>(frames, 1);
    if (frames_.size() > keptFrames_)
        frames_.erase(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() - keptFrames_));
}

const RecordingDevice::TextureInfo* RecordingDevice::FindTexture(std::uint32_t texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace render
