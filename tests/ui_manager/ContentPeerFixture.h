#pragma once
// A manager test world joined to the local peer whose window bundles come from the peer's content
// server (packed from assets/layouts): the peer, the content server and the live session made current.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "core/GameGlobals.h"
#include "protocol/GameSession.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "tools/devserver/ContentServer.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/WindowBundles.h"

namespace uitest {

template <class Base>
class ContentPeerTest : public Base {
protected:
    explicit ContentPeerTest(devserver::DevServer::Options options) : game(std::move(options)), content(this->folder.path() / "content") {
        EXPECT_GT(devserver::PackWindowBundles(LayoutFolder(), this->folder.path() / "content"), 70);
        EXPECT_NE(content.Start(), 0);
        GameGlobals::PackageDataPath = content.BaseUrl() + devserver::WindowBundleFolder;
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(this->JoinPeer(game, live));
        this->session = live;
    }
    ~ContentPeerTest() override {
        this->LeavePeer(game, live);
        content.Stop();
    }

    devserver::DevServer game;
    devserver::ContentServer content;
    std::shared_ptr<GameSession> live;
};

}  // namespace uitest
