#pragma once
// A fresh engine, a generated content set, the content server on loopback serving it, and the loader's
// settings pointing at both. Frames step the engine's clock by hand; the network runs in real time, so
// RunUntil waits briefly for network activity between frames, and for the tile decoder's thread.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/GameGlobals.h"
#include "core/loading/LoadEvents.h"
#include "core/loading/TileDecoder.h"
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/media/engine/WWW.h"
#include "platform/media/web/WebRequestPump.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/content/GeneratedContent.h"
#include "tools/devserver/ContentServer.h"

namespace loadingtest {

class LoadingTest : public engine::testing::EngineTest {
protected:
    LoadingTest()
        : generated(contentgen::testing::GenerateCopy(folder.path() / "content")), server(generated.server) {
        ResourceLoader::ResetForTests();
        tk2dSpriteCollection::RegisterBundleAssets();
        EXPECT_NE(server.Start(), 0);
        cache = folder.path() / "cache";
        base::files::CreateDirectories(cache);
        ResourceLoader::RemoteBaseUrl = server.BaseUrl();
        ResourceLoader::CacheDirectory = cache.string();
        ResourceLoader::AppDataPath = generated.package.string();
        ResourceLoader::VersionFolder = "v1/";
        GameGlobals::LocalCacheFolder = cache.string();
        GameGlobals::PackageDataPath = generated.package.string();
        GameGlobals::ResourceBaseUrl = server.BaseUrl();
    }
    ~LoadingTest() override {
        LoadEvents::ImageReady.Remove(this);
        LoadEvents::MapGridLoaded.Remove(this);
        LoadEvents::SheetDefinitionsReady.Remove(this);
        server.Stop();
        ResourceLoader::ResetForTests();
    }

    // Steps frames of dt until the condition holds (true) or maxFrames have run (false).
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600, double dt = 1.0 / 30.0) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine::WWW::Pump().WaitForActivity(5);
            TileDecoder::WaitForIdle(200);
            Step(dt);
        }
        return done();
    }
    // Runs until every queue is empty and nothing is in flight.
    bool Settle(int maxFrames = 600) {
        return RunUntil(
            [] {
                return ResourceLoader::DownloadRequests.empty() && ResourceLoader::ImageDownloadRequests.empty() &&
                       ResourceLoader::LocalLoadRequests.empty();
            },
            maxFrames);
    }

    contentgen::Generated generated;
    devserver::ContentServer server;
    std::filesystem::path cache;
};

}  // namespace loadingtest
