// The load queue worker and the image cache against the content server.
#include <gtest/gtest.h>

#include <vector>

#include "core/loading/FetchBackoff.h"
#include "core/loading/ImageCache.h"
#include "core/loading/LoadQueueWorker.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "tests/loading/LoadingFixture.h"

namespace {

using loadingtest::LoadingTest;

// What a completion callback was given. The count tells "never called" from "called with nothing",
// and the bytes are those of the latest call.
struct Completion {
    int calls = 0;
    std::vector<uint8_t> bytes;
    bool hadAsset = false;
};

// The callback keeps a reference to the Completion, so that object must outlive the request,
// including its retries.
LoadCallback Record(Completion& c) {
    return [&c](const std::vector<uint8_t>& bytes, const std::shared_ptr<engine::Asset>& asset,
                const std::shared_ptr<void>&) {
        ++c.calls;
        c.bytes = bytes;
        c.hadAsset = asset != nullptr;
    };
}

// An ask for an image that is not cached returns nothing and records the asker; the answer comes
// later as an ImageReady event for each recorded asker, in the order they asked.
TEST_F(LoadingTest, OneDownloadServesTwoRequestersInOrder) {
    auto images = std::make_shared<ImageCache>();
    std::vector<int32_t> told;
    LoadEvents::ImageReady.Add(this, [&](const EnvelopeData& data) {
        if (auto request = data.AsObject<ImageRequest>()) told.push_back(request->RequesterId);
    });

    EXPECT_FALSE(images->GetImageBytes("icons/sword.png", 0x402));
    EXPECT_FALSE(images->GetImageBytes("icons/sword.png", 0x3700));
    EXPECT_FALSE(images->GetImageBytes("icons/sword.png", 0x402));  // the same asker is recorded once
    // Three asks leave two entries, because 0x402 asked twice for the same image.
    EXPECT_EQ(images->PendingRequests.size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return told.size() == 2; }));

    EXPECT_EQ(told, (std::vector<int32_t>{0x402, 0x3700}));
    EXPECT_EQ(server.CountRequests("icons/sword.png"), 1u);
    EXPECT_TRUE(images->PendingAddresses.empty());
    // The plain download carries its time suffix.
    EXPECT_EQ(server.Requests().front().query.rfind("t=", 0), 0u);

    // The download has put the file in the cache, so the same ask now returns the bytes at once
    // and the server's count stays at 1.
    const auto bytes = images->GetImageBytes("icons/sword.png", 0x402);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, contentgen::Png(8, 8, 0x8080FFFF));
    EXPECT_EQ(server.CountRequests("icons/sword.png"), 1u);
}

// The file is written straight into the cache folder, so a correct answer can come from disk
// alone. The other image, pending at the time, must neither delay the answer nor be mixed up with
// it.
TEST_F(LoadingTest, ACachedFileIsServedWithoutTheNetwork) {
    const std::vector<uint8_t> png = contentgen::Png(2, 2, 0xFF0000FF);
    ASSERT_TRUE(base::files::WriteAtomic(cache / "icons/cached.png", std::string(png.begin(), png.end())));
    auto images = std::make_shared<ImageCache>();
    EXPECT_FALSE(images->GetImageBytes("icons/sword.png", 1));  // another image pending meanwhile
    const auto bytes = images->GetImageBytes("icons/cached.png", 2);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, png);
    EXPECT_EQ(images->PendingRequests.size(), 1u);
    // Running the queue dry first gives a stray request for the cached image time to reach the
    // server before the count is taken.
    Settle();
    EXPECT_EQ(server.CountRequests("icons/cached.png"), 0u);
}

// Three kinds of failure share the run: an unknown address, a local file that does not exist, and
// an image answered with 404. None may reach a completion or raise ImageReady.
TEST_F(LoadingTest, AFailedDownloadCallsNothing) {
    server.Fail("icons/shield.png", 404);
    auto images = std::make_shared<ImageCache>();
    int told = 0;
    LoadEvents::ImageReady.Add(this, [&](const EnvelopeData&) { ++told; });
    Completion missing;
    ResourceLoader::QueueDownload(server.BaseUrl() + "nothing/here.bin", Record(missing), nullptr);
    Completion local;
    ResourceLoader::QueueLocalLoad(ResourceLoader::LocalFileUrl(cache / "absent.bin"), Record(local), nullptr);
    EXPECT_FALSE(images->GetImageBytes("icons/shield.png", 7));
    ASSERT_TRUE(Settle());
    Frames(5);

    EXPECT_EQ(told, 0);
    EXPECT_EQ(missing.calls, 0);
    EXPECT_EQ(local.calls, 0);
    EXPECT_FALSE(base::files::Exists(cache / "icons/shield.png"));
    // The image is no longer pending: a later ask fetches it again, but only once the pause after the
    // failure is over; asks meanwhile join that one download.
    EXPECT_TRUE(images->PendingAddresses.empty());
    EXPECT_FALSE(images->GetImageBytes("icons/shield.png", 8));
    // Two askers now wait on one retry. The failure count at the end is 2, one for each fetch, and
    // not 3, as it would be if each asker counted.
    EXPECT_FALSE(images->GetImageBytes("icons/shield.png", 9));
    EXPECT_EQ(server.CountRequests("icons/shield.png"), 1u) << "fetched again within its pause";
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests("icons/shield.png") == 2; }));
    EXPECT_GE(engine.time().realtimeSinceStartup, FetchBackoff::FirstPauseSeconds);
    Settle();
    EXPECT_EQ(server.CountRequests("icons/shield.png"), 2u);
    EXPECT_EQ(FetchBackoff::Shared().Failures(ResourceLoader::RemoteUrl("icons/shield.png")), 2);
}

// The server answers both files with a good status, so the refusal must come from looking at the
// bytes: one is a web page, the other the first half of a real PNG.
TEST_F(LoadingTest, ADownloadThatIsNoImageIsNotCachedAndCountsAsFailed) {
    const std::vector<uint8_t> png = contentgen::Png(8, 8, 0x8080FFFF);
    struct Case {
        const char* name;
        std::string served;
    };
    const Case cases[] = {
        {"icons/page.png", "<html>busy</html>"},
        {"icons/half.png", std::string(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))},
    };
    auto images = std::make_shared<ImageCache>();
    int told = 0;
    LoadEvents::ImageReady.Add(this, [&](const EnvelopeData&) { ++told; });
    for (const Case& c : cases) {
        ASSERT_TRUE(base::files::WriteAtomic(server.Root() / c.name, c.served));
        EXPECT_FALSE(images->GetImageBytes(c.name, 7));
    }
    // The requests must have ended before the second loop, which counts one fetch for each name
    // and then asks again.
    ASSERT_TRUE(Settle());
    Frames(5);
    EXPECT_EQ(told, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(server.CountRequests(c.name), 1u) << c.name;
        EXPECT_FALSE(base::files::Exists(cache / c.name)) << c.name;
        EXPECT_FALSE(images->GetImageBytes(c.name, 8)) << c.name;
    }
    // The second asks made both images pending again; they are waiting out the pause that follows
    // a failure.
    EXPECT_EQ(images->PendingAddresses.size(), 2u);
}

// Parent steps, an absolute path and a backslash are turned away before anything is queued, so
// both lists stay empty and no cache path is built outside the folder.
TEST_F(LoadingTest, NamesOutsideTheCacheAreRefused) {
    auto images = std::make_shared<ImageCache>();
    for (const char* name : {"../escape.png", "/etc/passwd", "icons/../../x.png", "a\\b.png", ""}) {
        EXPECT_FALSE(images->GetImageBytes(name, 1)) << name;
    }
    EXPECT_TRUE(images->PendingRequests.empty());
    EXPECT_TRUE(ResourceLoader::DownloadRequests.empty());
    // A name with spaces and other characters is encoded in its address.
    EXPECT_EQ(ResourceLoader::RemoteUrl("icons/a b#?.png"), server.BaseUrl() + "icons/a%20b%23%3F.png");
}

// The plain queue does not join equal addresses as the image cache does, so three requests make
// three fetches. The third has no callback and is still fetched and finished.
TEST_F(LoadingTest, RequestsForOneAddressAreFetchedTwiceInOrder) {
    std::vector<int> order;
    for (int i = 0; i < 2; ++i) {
        ResourceLoader::QueueDownload(
            ResourceLoader::RemoteUrl("icons/potion.png"),
            [&order, i](const std::vector<uint8_t>&, const std::shared_ptr<engine::Asset>&, const std::shared_ptr<void>&) {
                order.push_back(i);
            },
            nullptr);
    }
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/potion.png"), nullptr, nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    EXPECT_EQ(server.CountRequests("icons/potion.png"), 3u);
}

// The image queue completes with a loaded asset. The bundle has one; the PNG downloads well but is
// no bundle, so its callback is not run.
TEST_F(LoadingTest, AssetQueueHandsOverTheMainAssetAndRefusesPlainFiles) {
    Completion bundle;
    Completion plain;
    ResourceLoader::QueueImageDownload(ResourceLoader::RemoteUrl("sheets/v1/1/7/1.bundle"), Record(bundle), nullptr);
    ResourceLoader::QueueImageDownload(ResourceLoader::RemoteUrl("icons/potion.png"), Record(plain), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(bundle.calls, 1);
    EXPECT_TRUE(bundle.hadAsset);
    EXPECT_EQ(plain.calls, 0);
}

// On a carrier network an HTML answer may be the operator's own page in place of the file, so it
// is dropped even with a good status. The PNG fetched under the same setting still arrives.
TEST_F(LoadingTest, ACarrierNetworkPageIsDiscarded) {
    ASSERT_TRUE(base::files::WriteAtomic(generated.server / "page.txt", "<html><body>top up</body></html>"));
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Completion page;
    Completion icon;
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("page.txt"), Record(page), nullptr);
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/potion.png"), Record(icon), nullptr);
    ASSERT_TRUE(Settle());
    // The reachability is a global setting, so it is put back for the tests that follow.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(page.calls, 0);
    EXPECT_EQ(icon.calls, 1);
}

// The first callback throws while the second request is still queued behind it. The error must be
// logged and the worker must go on to the next request.
TEST_F(LoadingTest, AFailingCompletionEndsOnlyItsOwnRequest) {
    Completion next;
    ResourceLoader::QueueDownload(
        ResourceLoader::RemoteUrl("icons/potion.png"),
        [](const std::vector<uint8_t>&, const std::shared_ptr<engine::Asset>&, const std::shared_ptr<void>&) {
            throw std::runtime_error("bad file");
        },
        nullptr);
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/sword.png"), Record(next), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(next.calls, 1);
    EXPECT_TRUE(log.Contains("bad file", engine::Debug::Level::Error));
}

TEST_F(LoadingTest, AStuckRequestIsRestartedAndFetchedAgain) {
    // The server takes the request but holds back its answer, so the download neither fails nor
    // progresses.
    server.Hold("icons/potion.png");
    Completion held;
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/potion.png"), Record(held), nullptr);
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests("icons/potion.png") == 1; }));
    // The watchdog looks every 30 real seconds (with a time scale of 0.5 too); the check after the one
    // that saw the request start finds it stuck.
    engine::Time::SetTimeScale(0.5f);
    for (int i = 0; i < 29; ++i) Step(1.0);
    EXPECT_EQ(ResourceLoader::Loader->Restarts, 0);
    // The 29 steps so far stop short of the check at 30 seconds, which first sees this request.
    // These 32 bring the clock past 60, where the next check finds it unchanged and restarts the
    // worker.
    for (int i = 0; i < 32; ++i) Step(1.0);
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests("icons/potion.png") == 2; }));
    EXPECT_EQ(ResourceLoader::Loader->Restarts, 1);
    // A restart alone completes nothing: the request stays queued and its callback runs once the
    // second fetch is answered.
    EXPECT_EQ(held.calls, 0);
    server.Release();
    ASSERT_TRUE(RunUntil([&] { return held.calls == 1; }));
    EXPECT_EQ(held.bytes, contentgen::Png(8, 8, 0x8080FFFF));
}

// A content server that answers with errors for a while: the download is tried again after a pause
// (others go first meanwhile) and arrives once the server is back; nothing is lost.
TEST_F(LoadingTest, AFailedDownloadIsTriedAgainAfterAPauseUntilItArrives) {
    server.Fail("icons/potion.png", 503);
    Completion outage;
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/potion.png"), Record(outage), nullptr);
    Completion other;
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/sword.png"), Record(other), nullptr);
    // The second request finishes while the first is between tries, so a pause does not block the
    // queue.
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests("icons/potion.png") == 1 && other.calls == 1; }));
    EXPECT_EQ(ResourceLoader::DownloadRequests.size(), 1u) << "the failed one waits for its retry";
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests("icons/potion.png") == 2; }));
    EXPECT_EQ(outage.calls, 0);
    server.ClearControls();
    ASSERT_TRUE(RunUntil([&] { return outage.calls == 1; }));
    EXPECT_EQ(outage.bytes, contentgen::Png(8, 8, 0x8080FFFF));
    // The count is a lower bound, since another try may fail before the server's recovery is
    // noticed.
    EXPECT_GE(ResourceLoader::Loader->Retries, 2);
    EXPECT_EQ(ResourceLoader::Loader->GivenUp, 0);
    EXPECT_TRUE(Settle());
}

// A server that keeps failing: a limited number of growing pauses, then the request is given up.
TEST_F(LoadingTest, ADownloadThatKeepsFailingIsGivenUpAfterItsAttempts) {
    server.Fail("icons/potion.png", 500);
    Completion outage;
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/potion.png"), Record(outage), nullptr);
    // Steps of one second let the growing pauses pass in few frames. The list empties only when
    // the request is given up, because the server never recovers.
    ASSERT_TRUE(RunUntil([&] { return ResourceLoader::DownloadRequests.empty(); }, 600, 1.0));
    EXPECT_EQ(server.CountRequests("icons/potion.png"), static_cast<size_t>(LoadQueueWorker::MaxAttempts));
    EXPECT_EQ(ResourceLoader::Loader->GivenUp, 1);
    EXPECT_EQ(outage.calls, 0);
    // The pauses grow: all attempts took well over a second each on average.
    EXPECT_GT(engine.time().realtimeSinceStartup, 60.0);
}

// Failures the loader meets, each with what the requester hears at the end and what the log says: a
// body cut short after a good status is fetched again and arrives; an address that can never work is
// not fetched again; a refusal is given up at once. Each failing address is logged once, not once a try.
TEST_F(LoadingTest, AFailedFetchIsPacedLoggedOnceAndItsRequesterHearsTheEnd) {
    const std::string cut = "icons/potion.png", refusedAddress = "ftp://127.0.0.1/icons/sword.png";
    // The first two transfers stop after 20 bytes, so the file takes three requests: two cut and
    // one whole.
    server.CutShort(cut, 20, 2);  // two cut transfers, then a whole one
    server.Fail("icons/shield.png", 404);
    struct Outcome {
        Completion done;
        std::vector<std::string> failures;
    };
    Outcome cutOff, refused, missing;
    // Builds the failure callback for one outcome. It holds a reference, so the outcomes must
    // outlive the requests; each call adds an entry, which lets the second round below be counted
    // on top of the first.
    auto failure = [](Outcome& o) {
        return [&o](const std::string& error, const std::shared_ptr<void>&) { o.failures.push_back(error); };
    };
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl(cut), Record(cutOff.done), nullptr, failure(cutOff));
    ResourceLoader::QueueDownload(refusedAddress, Record(refused.done), nullptr, failure(refused));
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/shield.png"), Record(missing.done), nullptr, failure(missing));
    ASSERT_TRUE(Settle(900));

    EXPECT_EQ(cutOff.done.calls, 1);
    EXPECT_EQ(cutOff.done.bytes, contentgen::Png(8, 8, 0x8080FFFF)) << "the whole file, not the cut one";
    EXPECT_TRUE(cutOff.failures.empty());
    EXPECT_EQ(server.CountRequests(cut), 3u);
    EXPECT_EQ(refused.done.calls, 0);
    EXPECT_EQ(refused.failures.size(), 1u);
    EXPECT_TRUE(FetchBackoff::Shared().IsRefused(refusedAddress));
    EXPECT_EQ(missing.done.calls, 0);
    EXPECT_EQ(missing.failures.size(), 1u);
    // A 404 is final for the request that met it, so there is one fetch here, unlike the cut
    // file's three.
    EXPECT_EQ(server.CountRequests("icons/shield.png"), 1u);

    // Asked again: the refused address never goes out and is told at once; the missing one waits its pause.
    ResourceLoader::QueueDownload(refusedAddress, Record(refused.done), nullptr, failure(refused));
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/shield.png"), Record(missing.done), nullptr, failure(missing));
    ASSERT_TRUE(Settle(900));
    EXPECT_EQ(refused.failures.size(), 2u);
    EXPECT_EQ(missing.failures.size(), 2u);
    EXPECT_EQ(server.CountRequests("icons/shield.png"), 2u);
    for (const std::string& name : {std::string("potion.png"), std::string("sword.png"), std::string("shield.png")}) {
        // Counts the lines above Info level that mention the file. One line is expected for the
        // cut file after three fetches, and also for the two addresses that were asked for twice.
        size_t lines = 0;
        for (const auto& line : log.lines())
            lines += line.level != engine::Debug::Level::Info && line.text.find(name) != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, 1u) << name << " logged once, whatever its tries";
    }
}

// A request left waiting by an earlier engine (its pause timed on that engine's clock) is not held back.
TEST_F(LoadingTest, ARetryTimedOnAnEarlierClockIsDueAtOnce) {
    Completion left;
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/potion.png"), Record(left), nullptr);
    // A retry time of 5000 seconds lies far beyond this engine's clock. Taken at its word it would
    // outlast the 120 frames allowed below, so arriving in time shows that it was ignored.
    ResourceLoader::DownloadRequests.front()->RetryAt = 5000.0f;
    ASSERT_TRUE(RunUntil([&] { return left.calls == 1; }, 120));
}

TEST_F(LoadingTest, ASlowDownloadStillReceivingIsNotRestarted) {
    const std::string big(40 * 1024, 'x');
    ASSERT_TRUE(base::files::WriteAtomic(generated.server / "big.bin", big));
    server.Meter("big.bin", 1024);  // one kilobyte per engine second
    // The loader is started before the download so that its watchdog is already counting. The
    // transfer takes about 40 seconds at 1 KB each; begun at 25, it runs until about 65 and spans
    // the checks at 30 and 60.
    ResourceLoader::EnsureLoader();
    for (int i = 0; i < 25; ++i) Step(1.0);  // the watchdog's window is well under way
    Completion slow;
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("big.bin"), Record(slow), nullptr);
    for (int i = 0; i < 200 && slow.calls == 0; ++i) {
        server.Allow();
        // Engine time moves only with Step, while the bytes travel in real time, so each turn
        // waits briefly for the network before the clock advances.
        engine::WWW::Pump().WaitForActivity(20);
        Step(1.0);
    }
    ASSERT_EQ(slow.calls, 1);
    // Two watchdog checks passed while the download was running, the second with no loop turn.
    EXPECT_GT(engine.time().realtimeSinceStartup, 61.0);
    EXPECT_EQ(ResourceLoader::Loader->Restarts, 0);
    EXPECT_EQ(slow.bytes.size(), big.size());
    EXPECT_EQ(server.CountRequests("big.bin"), 1u);
}

TEST_F(LoadingTest, ACompletedRequestIsReset) {
    std::shared_ptr<LoadRequest> request;
    Completion done;
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/potion.png"), Record(done), std::make_shared<int>(1));
    // The request is picked up while still queued, since finishing removes it from the list.
    // Holding it here shows that the worker clears the callback and context itself, so neither is
    // kept alive by someone who still has the request.
    request = ResourceLoader::DownloadRequests.front();
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(request->Callback);
    EXPECT_FALSE(request->Context);
    EXPECT_EQ(request->Kind, 0);
    EXPECT_EQ(request->Index, -1);
    EXPECT_TRUE(request->Url.empty());
    EXPECT_EQ(done.calls, 1);
}

TEST_F(LoadingTest, ADestroyedLoaderHostIsRecreatedAndTheQueueServed) {
    ResourceLoader::EnsureLoader();
    Step();
    engine::Object::DestroyImmediate(ResourceLoader::LoaderHost);
    Step();
    Completion later;
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/potion.png"), Record(later), nullptr);
    // Queueing makes the new host before it returns, so the loader is there without a frame in
    // between.
    EXPECT_TRUE(ResourceLoader::Loader != nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(later.calls, 1);
}

// The request list outlives the host that serves it: the host is destroyed with its scene, while
// the queued request waits for a new one.
TEST_F(LoadingTest, TheLoaderHostGoesWithItsSceneAndTheNextRequestServesWhatIsLeft) {
    engine::Scenes::Register("Next", [] { engine::GameObject::Create("NextRoot"); });
    server.Hold("icons/potion.png");
    Completion held;
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/potion.png"), Record(held), nullptr);
    ASSERT_TRUE(RunUntil([&] { return server.CountRequests("icons/potion.png") == 1; }));

    engine::Application::LoadLevel("Next");
    // The level change takes effect during this frame, so the host is checked after it.
    Step();
    EXPECT_FALSE(ResourceLoader::LoaderHost) << "destroyed with its scene";
    EXPECT_FALSE(ResourceLoader::Loader);
    ASSERT_EQ(ResourceLoader::DownloadRequests.size(), 1u) << "the request in flight stays in its list";
    server.Release();
    // The released answer gets time to arrive, which makes the missing completion below
    // meaningful.
    for (int i = 0; i < 10; ++i) {
        engine::WWW::Pump().WaitForActivity(5);
        Step();
    }
    EXPECT_EQ(held.calls, 0) << "no worker, no completion";

    // The next queue operation makes a new host; its worker fetches the left request from the start.
    Completion later;
    ResourceLoader::QueueDownload(ResourceLoader::RemoteUrl("icons/sword.png"), Record(later), nullptr);
    ASSERT_TRUE(ResourceLoader::LoaderHost);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(held.calls, 1);
    EXPECT_EQ(later.calls, 1);
    // The fetch in flight was lost with the old host, so the file is requested a second time.
    EXPECT_EQ(server.CountRequests("icons/potion.png"), 2u);
    EXPECT_EQ(held.bytes, contentgen::Png(8, 8, 0x8080FFFF));
}

TEST_F(LoadingTest, TheContentServerServesOnlyItsFolder) {
    ASSERT_TRUE(base::files::WriteAtomic(folder.path() / "content/secret.txt", "secret"));
    // The dots are percent-encoded, so the parent step reaches the server and has to be refused
    // there after decoding. The second request is the control: it shows that the server does
    // answer for files in its folder.
    engine::WWW outside(server.BaseUrl() + "%2E%2E/secret.txt");
    engine::WWW inside(server.BaseUrl() + "offsets/version.txt");
    ASSERT_TRUE(RunUntil([&] { return outside.isDone() && inside.isDone(); }));
    EXPECT_FALSE(outside.error().empty());
    EXPECT_NE(outside.text(), "secret");
    EXPECT_EQ(inside.text(), "7");
}

TEST(LoadEventsTest, RaisingReachesOnlyTheSubscribersOfTheMoment) {
    LoadEvents::RaiseImageReady(std::make_shared<ImageRequest>());  // nobody: nothing happens
    LoadEvents::RaiseSheetDefinitionsReady();
    // The address of this local is the key for both subscriptions. They are removed before the
    // test ends, because the handlers refer to locals that are gone afterwards.
    int owner = 0;
    std::vector<std::shared_ptr<ImageRequest>> seen;
    int ready = 0;
    LoadEvents::ImageReady.Add(&owner, [&](const EnvelopeData& data) { seen.push_back(data.AsObject<ImageRequest>()); });
    // An event without data adds 1 and one with data adds 100, so a final 1 proves both that it
    // came once and that it was empty.
    LoadEvents::SheetDefinitionsReady.Add(&owner, [&](const EnvelopeData& data) { ready += data.IsNull() ? 1 : 100; });
    auto first = std::make_shared<ImageRequest>();
    first->Name = "icons/a.png";
    LoadEvents::RaiseImageReady(first);
    LoadEvents::RaiseSheetDefinitionsReady();
    LoadEvents::ImageReady.Remove(&owner);
    LoadEvents::SheetDefinitionsReady.Remove(&owner);
    LoadEvents::RaiseImageReady(std::make_shared<ImageRequest>());
    LoadEvents::RaiseSheetDefinitionsReady();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], first) << "the request itself is the argument";
    EXPECT_EQ(ready, 1) << "the definitions event carries nothing";
}

}  // namespace
