#include "data/FrameSheet.h"

#include "data/ContentLayout.h"
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneObjectAsset.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "protocol/PacketBuffer.h"

void FrameSheet::Parse(PacketBuffer& data, const std::string& name, bool fromAppData) {
    data.SetByteOrder(0);
    if (data.Length() < 12) return;
    data.SetPosition(0);
    const int32_t count = data.ReadInt32();
    if (count < 0 || count > MaxFrames) return;
    HeaderA = data.ReadInt32();
    HeaderB = data.ReadInt32();
    OffsetX.assign(static_cast<size_t>(count), 0);
    OffsetY.assign(static_cast<size_t>(count), 0);
    ValueA.assign(static_cast<size_t>(count), 0);
    ValueB.assign(static_cast<size_t>(count), 0);
    for (int32_t i = 0; i < count; ++i) {
        OffsetX[i] = static_cast<int16_t>(data.ReadInt16());
        OffsetY[i] = static_cast<int16_t>(data.ReadInt16());
        ValueA[i] = data.ReadInt32();
        ValueB[i] = data.ReadInt32();
    }

    const std::string relative = std::string(content::SheetFolder) + (fromAppData ? "" : ResourceLoader::VersionFolder) +
                                 name + std::string(content::SheetImageExtension);
    auto context = std::make_shared<ImageContext>();
    LoadCallback done = [weak = weak_from_this()](const std::vector<uint8_t>& bytes,
                                                  const std::shared_ptr<engine::Asset>& asset,
                                                  const std::shared_ptr<void>& ctx) {
        if (auto sheet = weak.lock()) sheet->OnImageArrived(bytes, asset, std::static_pointer_cast<ImageContext>(ctx));
    };
    if (fromAppData) {
        const auto path = ResourceLoader::AppDataFile(relative);
        if (!path) {
            engine::Debug::LogWarning("sheet name refused: " + name);
            return;
        }
        context->FileName = name + std::string(content::SheetImageExtension);
        ResourceLoader::QueueLocalLoad(ResourceLoader::LocalFileUrl(*path), std::move(done), context);
    } else {
        const auto path = ResourceLoader::CachePath(relative);
        if (!path) {
            engine::Debug::LogWarning("sheet name refused: " + name);
            return;
        }
        if (base::files::Exists(*path)) {
            context->FileName = path->string();
            ResourceLoader::QueueLocalLoad(ResourceLoader::LocalFileUrl(*path), std::move(done), context);
        } else {
            context->FileName = relative;  // saved under the cache folder at the same relative path
            context->WriteToCache = true;
            // Out of tries: the sheet is no longer loaded, so the next ask reads it again and asks for its
            // image once more (the ledger paces that).
            ResourceLoader::QueueImageDownload(ResourceLoader::RemoteUrl(relative), std::move(done), context,
                                               [weak = weak_from_this()](const std::string&, const std::shared_ptr<void>&) {
                                                   if (auto sheet = weak.lock()) sheet->IsLoaded = false;
                                               });
        }
    }
    IsLoaded = true;
}

int32_t FrameSheet::GetOffsetX(int32_t frame) const {
    return frame >= 0 && static_cast<size_t>(frame) < OffsetX.size() ? OffsetX[frame] : 0;
}

int32_t FrameSheet::GetOffsetY(int32_t frame) const {
    return frame >= 0 && static_cast<size_t>(frame) < OffsetY.size() ? OffsetY[frame] : 0;
}

void FrameSheet::Release() {
    ValueA.clear();
    ValueB.clear();
    OffsetX.clear();
    OffsetY.clear();
    Collection = nullptr;
    ImageAsset = nullptr;
    OnImageLoaded = nullptr;
    IsLoaded = false;
}

void FrameSheet::OnImageArrived(const std::vector<uint8_t>& bytes, const std::shared_ptr<engine::Asset>& asset,
                                const std::shared_ptr<ImageContext>& context) {
    Collection = nullptr;
    ImageAsset = nullptr;
    if (auto object = std::dynamic_pointer_cast<engine::SceneObjectAsset>(asset); object && object->gameObject()) {
        Collection = object->gameObject()->GetComponent<tk2dSpriteCollection>();
        if (Collection) ImageAsset = asset;
    }
    if (OnImageLoaded) {
        LoadCallback callback = OnImageLoaded;  // may release this sheet
        callback(bytes, asset, context);
    }
    if (context && context->WriteToCache) {
        const auto path = ResourceLoader::CachePath(context->FileName);
        // A cache file, written without waiting for the disk: a frame must not wait for a flush.
        if (!path || !base::files::WriteAtomic(*path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                               base::files::Flush::None)) {
            engine::Debug::LogError("sheet image could not be saved: " + context->FileName);
        }
    }
}
