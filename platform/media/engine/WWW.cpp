#include "platform/media/engine/WWW.h"

#include <chrono>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/media/bundle/BundleReader.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/media/web/WebRequestPump.h"
#include "platform/render/Texture2D.h"

namespace engine {

namespace {

// Time-outs run on the engine's clock, so a test that steps the engine steps them too.
int64_t PumpClockMs() {
    if (Engine* engine = Engine::TryCurrent()) {
        return static_cast<int64_t>(std::llround(engine->time().realtimeSinceStartup * 1000.0));
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct PumpHolder {
    media::WebRequestPump pump{PumpClockMs};
    std::weak_ptr<MainThreadQueue> hookedEngine;  // the engine whose frames poll the pump
};

// Kept to the end of the process: WWW objects held by statics may outlive main().
PumpHolder& Holder() {
    static PumpHolder* holder = new PumpHolder();
    return *holder;
}

// Each engine polls the pump once a frame; an engine made after the last one gets its own hook.
void HookCurrentEngine() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    PumpHolder& holder = Holder();
    const std::shared_ptr<MainThreadQueue>& queue = engine->mainThreadQueue();
    if (holder.hookedEngine.lock() == queue) return;
    holder.hookedEngine = queue;
    engine->AddRenderHook([] { Holder().pump.Poll(); });
}

media::WebRequestOptions Options() {
    media::WebRequestOptions options;
    options.timeoutMs = base::settings::GetInt("web.timeout_ms", 60000);
    return options;
}

}  // namespace

struct WWW::Shared {
    std::shared_ptr<media::WebRequest> request;
    bool bundleMade = false;
    std::shared_ptr<AssetBundle> bundle;
    bool textureMade = false;
    std::shared_ptr<Texture2D> texture;
};

media::WebRequestPump& WWW::Pump() {
    HookCurrentEngine();
    return Holder().pump;
}

WWW::WWW(const std::string& url) : shared_(std::make_shared<Shared>()) {
    shared_->request = Pump().Get(url, Options());
}

WWW::WWW(const std::string& url, const WWWForm& form) : shared_(std::make_shared<Shared>()) {
    shared_->request = Pump().Post(url, form, Options());
}

WWW::~WWW() = default;

const std::string& WWW::url() const { return shared_->request->Url(); }

bool WWW::isDone() const {
    // Without an engine nobody polls once a frame, so asking moves the request on.
    if (!shared_->request->IsDone() && !Engine::TryCurrent()) Holder().pump.Poll();
    return shared_->request->IsDone();
}

const std::string& WWW::error() const { return shared_->request->Error(); }

int WWW::statusCode() const { return shared_->request->StatusCode(); }
bool WWW::addressRefused() const { return shared_->request->AddressRefused(); }

const std::vector<uint8_t>& WWW::bytes() const { return shared_->request->Bytes(); }

std::string WWW::text() const { return shared_->request->Text(); }

std::shared_ptr<AssetBundle> WWW::assetBundle() const {
    if (!shared_->bundleMade && isDone()) {
        shared_->bundleMade = true;
        const std::vector<uint8_t>& body = bytes();
        if (shared_->request->Succeeded() && media::LooksLikeBundle(body.data(), body.size())) {
            std::string reason;
            shared_->bundle = AssetBundle::LoadFromMemory(body, &reason);
            if (!shared_->bundle) Debug::LogWarning("asset bundle from " + url() + ": " + reason);
        }
    }
    return shared_->bundle;
}

std::shared_ptr<Texture2D> WWW::texture() const {
    if (!shared_->textureMade && isDone()) {
        shared_->textureMade = true;
        if (shared_->request->Succeeded()) {
            shared_->texture = Texture2D::FromImage(bytes());
            if (!shared_->texture) Debug::LogWarning("texture from " + url() + ": not an image");
        }
    }
    return shared_->texture;
}

void WWW::Dispose() { shared_->request->Abort(); }

}  // namespace engine
