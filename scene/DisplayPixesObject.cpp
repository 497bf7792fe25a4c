/*
 * Turns cells into pixels and pixels into local positions, writes the name plate and keeps the
 * tick schedule of a map object. SetCell changes cell and pixels together and then moves the
 * transform; code that writes the pixels itself has to update the position afterwards. SetName
 * works through Setup, which finds the number behind the name by Id, so Id must be set before the
 * name.
 */
#include "scene/DisplayPixesObject.h"

#include <mutex>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/base/Text.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/ui/UILabel.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"

namespace {

// The record's number shown after the name; 0 without a record.
int32_t SuffixNumber(uint32_t id) {
    std::shared_ptr<InterCharacter> record = session_view::FindCharacter(id);
    return record ? record->Value23.Get() : 0;
}

}  // namespace

// Cell (10, 20) lies at pixel (480, 640), which gives the local position (480, -640, -6.4).
void DisplayPixesObject::PlaceAtPixel() {
    transform()->SetLocalPosition(
        {static_cast<float>(PixelX), static_cast<float>(-PixelY), static_cast<float>(-PixelY) / 100.0f});
}

void DisplayPixesObject::SetCell(int32_t x, int32_t y) {
    CellX = x;
    CellY = y;
    PixelX = CellWidth * x;
    PixelY = CellHeight * y;
    PlaceAtPixel();
}

void DisplayPixesObject::RefreshLabelBounds(int32_t) {
    if (!TrackHeroLabel && !TrackLabelBounds) return;
    UILabel* label = NameLabel.get();
    if (!label || !LabelPart) return;
    const engine::Vector3 scale = label->transform()->localScale();
    LabelBounds = engine::Rect(0, 0, scale.x, scale.y);
}

// The argument is ignored here: the base destroys its game object either way.
void DisplayPixesObject::Release(bool) {
    NameLabel = nullptr;
    LabelPart = nullptr;
    Registry.reset();
    engine::Object::Destroy(gameObject());
}

bool DisplayPixesObject::IsWideCharacter(char32_t c) {
    // East Asian wide ranges: Hangul Jamo, CJK and its punctuation, Hangul syllables, compatibility forms
    // and the full-width forms.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Counts code points, not bytes. Two wide characters followed by "(7)" measure 2 * 10 + 3 * 5 =
// 35.
int32_t DisplayPixesObject::MeasuredWidth(std::string_view text) {
    int32_t width = 0;
    for (char32_t c : base::ToCodePoints(text)) width += IsWideCharacter(c) ? 10 : 5;
    return width;
}

void DisplayPixesObject::Setup(const std::string& name, int32_t rgb, int32_t, int32_t, bool mark) {
    const int32_t suffix = SuffixNumber(Id);
    const std::string number = std::to_string(suffix);
    // Measured without the colour tags of the shown form. They take no room on screen but would
    // add 11 characters, or 55 pixels, to the icon's offset.
    const std::string measured =
        suffix > 0 ? name + std::string(SuffixOpen) + number + std::string(SuffixClose) : name;
    UILabel* label = NameLabel.get();
    if (engine::Component* icon = MarkIcon.get()) {
        if (engine::GameObject* iconObject = icon->gameObject(); iconObject && label) {
            if (mark) {
                const engine::Vector3 at = label->transform()->localPosition();
                const float x = measured.empty() ? at.x + 70.0f : at.x + static_cast<float>(MeasuredWidth(measured));
                iconObject->transform()->SetLocalPosition({x, at.y, at.z - 0.001f});
                iconObject->SetActive(true);
            } else {
                iconObject->SetActive(false);
            }
        }
    }
    if (!label) return;
    // Splits 0xRRGGBB into parts from 0 to 1: 0xFF8000 becomes about (1, 0.5, 0), fully opaque.
    const engine::Color colour{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                               static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
                               1.0f};
    label->SetText(suffix > 0 ? name + std::string(ShownSuffixOpen) + number + std::string(ShownSuffixClose) : name);
    label->SetColor(colour);
}

void DisplayPixesObject::SetName(const std::string& name, int32_t rgb, bool mark) {
    Setup(name, rgb, 0, 0, mark);
    // Creates a marker only if there is none, so repeated calls with the same flag change just the
    // label.
    if (mark && !Marker) {
        const std::shared_ptr<engine::Prefab>& prefab = WorldState::MarkerPrefab;
        if (!prefab) return;
        engine::Ref<engine::GameObject> marker = engine::Object::Instantiate(*prefab, transform());
        if (!marker) return;
        marker->transform()->SetLocalPosition({24, 28, 0});
        marker->transform()->SetLocalScale({1, 1, 1});
        Marker = marker->GetComponent<ActorMarker>();
        if (!Marker) Marker = marker->AddComponent<ActorMarker>();
        Marker->Owner = engine::Ref<DisplayPixesObject>(this);
        // The hero's own marker stays visible even when markers or overlays are hidden.
        if ((MarkerHidden || WorldState::OverlaysHidden) && IsHero != 1) marker->SetActive(false);
    } else if (!mark && Marker) {
        engine::Object::Destroy(Marker->gameObject());
        Marker = nullptr;
    }
}

// Moves the due time on in whole intervals, which keeps its rhythm: due at 100 with interval 48, a
// call at 200 passes 148 and 196 and returns 244. A due time equal to now stays, so that tick
// still counts as due.
int32_t DisplayPixesObject::AdvanceTimer(int32_t now) {
    if (NextTickTime == 0) NextTickTime = now;
    // An interval of 0 or less would never catch up.
    const int32_t interval = TickInterval > 0 ? TickInterval : 1;
    while (NextTickTime < now) NextTickTime += interval;
    return NextTickTime;
}
