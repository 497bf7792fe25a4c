#pragma once
// The client's own scene (as the executable builds it) against the local peer: the game server with
// the demo world, the content server and the web services. A test plays it only through `person`
// (input at screen positions, reading the screen) and looks at what reached the peers; the scene and
// the engine live behind this class, and this header names none of their types, so a test cannot set
// a field or call a handler of the client. SceneOnPeer.h sets up the same for the suites that look
// inside the scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/e2e/PersonDriver.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/WebServices.h"

namespace e2e {

// Each push of the world timed by the clock (delay_ms after its request) that `held` names waits
// instead for DevServer::Release("<delay> ms"): the game clock moves by frames, not by that clock.
void HoldTimedPushes(devserver::Scenario& world, const std::function<bool(int64_t delayMs)>& held);

// The demo world's view answer without the 0x3391 that names the character first: the function bar's
// shop then opens as a trading character's (the narrow frame of modes 1 and 2). False when the answer
// is not the two messages this takes apart.
bool AsATrader(devserver::Scenario& world);

struct ClientOptions {
    // The login web service's signing text as the client has it: scripts/run's, the peer's own.
    std::string loginSignature = "k3y";
    // The web services answer nowhere (the client pointed at a closed port, as a person's --web could be).
    bool webUnreachable = false;
    // The content base the server list names for the realm; the content server's own when empty.
    std::string listedContentBase{};
    // Changes to the demo world the game server plays: a timed push held until the test releases it.
    std::function<void(devserver::Scenario&)> world{};
};

class ClientOnPeer : public ::testing::Test {
protected:
    explicit ClientOnPeer(ClientOptions options = {});
    ~ClientOnPeer() override;

    // The peers, for what reached them and for what a peer does on its own (dropping a connection).
    devserver::DevServer& game();
    devserver::WebServices& web();

    // Frames (the network runs meanwhile) until the condition holds; the real-time bound only keeps a
    // broken build from hanging.
    bool RunUntil(const std::function<bool()>& done);
    // Frames until the screen shows the text.
    bool UntilShown(std::string_view text);
    bool GameRequest(uint16_t opcode, size_t count = 1);
    // Frames a person waits through (a fade, a load).
    void Wait(int frames);
    // Frames until `done` holds, or until `most` frames have passed and the peers have been quiet for a
    // quarter second of real time meanwhile (no new request reached the game peer, no web request in
    // flight): a reply still on its way lands first, however fast the frames draw. Returns done().
    bool UntilDoneOrQuiet(const std::function<bool()>& done, int most);
    // Frames a person waits through while the peers answer: `frames` at least, then until the peers are
    // quiet as above, so that whatever they send back has landed however fast the frames draw.
    void UntilAnswered(int frames) { UntilDoneOrQuiet([] { return false; }, frames); }
    // Frames until what `look` gives has stayed the same for `frames` frames in a row with the peers
    // quiet as above (true), or `most` frames have passed and the peers are quiet (false).
    bool UntilStill(const std::function<std::string()>& look, int frames, int most);
    // The frame as it is now, into <build>/tests/e2e/screens/<name>.png (where a GL context opens).
    void Screenshot(const std::string& name);
    // The client's log so far as a person reads it in the terminal: "[info] ...", "[warn] ...", "[error] ...".
    std::vector<std::string> LogLines() const;
    // The colours (0xRRGGBB) the frame as it is now shows along screen row y from x0 to x1, both
    // included (row 0 at the top); empty where no GL context opens.
    std::vector<uint32_t> RowColours(int y, int x0, int x1);
    // The same for several rows of one frame, read once.
    std::vector<std::vector<uint32_t>> RowsColours(const std::vector<int>& ys, int x0, int x1);
    // How many of the rows `ys` show a picture from x0 to x1 over a flat back: five pixels or more stand
    // apart from the row's first one by over 60 in the sum of their channels.
    int RowsShowingAPicture(const std::vector<int>& ys, int x0, int x1);

private:
    struct World;
    std::unique_ptr<World> world_;

protected:
    PersonDriver& person;
};

}  // namespace e2e
