// Stop, pause, resume and count, per object (optionally with its descendants) or over the running list.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tween/TweenEngine.h"

// Stops, pauses, resumes and counts tweens at three reaches: one object, an object with its
// descendants, and the whole running list. The single-object functions pair a selection with an
// action and pass both to ForTweens, while the recursive forms call the single-object form on each
// object of the subtree. The list-wide actions first gather the subjects of the running tables and
// then treat those objects one after another. The list-wide counts read the tables directly and
// touch no component.
struct TweenControl {
    using Target = TweenEngine::Target;

    static bool Matches(const TweenEngine& tween, std::string_view filter) {
        return TweenArgs::KindMatches(tween.Kind, tween.Variant, filter);
    }
    static bool LabelMatches(const TweenEngine& tween, TweenLabel label) {
        // Two empty labels match, so asking for an empty label selects the unlabelled tweens. One
        // empty and one set do not match; when both are set, their contents are compared.
        if (!tween.Label || !label) return !tween.Label && !label;
        return *tween.Label == *label;
    }

    template <class Pick, class Act>
    static void ForTweens(const Target& object, Pick pick, Act act, bool withDiscarded = false) {
        engine::GameObject* g = object.get();
        if (!g) return;
        // A snapshot: acting may discard tweens and callbacks may add others.
        for (const auto& ref : g->GetComponents<TweenEngine>()) {
            TweenEngine* tween = ref.get();
            // A handle in the snapshot may have emptied by the time it is reached, hence the null
            // test. Discarded tweens are passed over unless the caller asks for them, as the
            // counts do.
            if (tween && (withDiscarded || !tween->discarded_) && pick(*tween)) act(*tween);
        }
    }

    // The object comes before its children, whose list is read only after perObject has run on it.
    // An empty child handle ends at the test on top of its own call.
    template <class PerObject>
    static void Recursive(const Target& object, bool withChildren, PerObject perObject) {
        if (!object.get()) return;
        perObject(object);
        if (!withChildren) return;
        std::vector<Target> children;
        for (engine::Transform* child : object->transform()->children())
            children.emplace_back(child->gameObject());
        for (const auto& child : children) Recursive(child, true, perObject);
    }

    // The subjects of every table, collected first: stopping changes the list while it runs.
    static std::vector<Target> Subjects() {
        std::vector<Target> subjects;
        for (const auto& table : TweenEngine::Running()) {
            // An object with two running tables is listed twice and so gets the action twice; an
            // action used with this list has to bear repetition. A table without a subject adds
            // nothing.
            if (const auto* subject = table->Get<TweenObjectRef>(TweenKeys::SubjectKey))
                subjects.push_back(*subject);
        }
        return subjects;
    }

    // Plain functions around the member calls, in the form ForTweens takes as its action.
    static void Discard(TweenEngine& t) { t.Discard(); }
    static void Pause(TweenEngine& t) { t.PauseComponent(); }
    static void Resume(TweenEngine& t) { t.ResumeComponent(); }
};

namespace {
using Target = TweenEngine::Target;
auto Any = [](const TweenEngine&) { return true; };
}  // namespace

void TweenEngine::Stop(const Target& object) {
    TweenControl::ForTweens(object, Any, TweenControl::Discard);
}

void TweenEngine::StopRecursive(const Target& object, bool withChildren) {
    TweenControl::Recursive(object, withChildren, [](const Target& o) { Stop(o); });
}

// The lambda holds a view and no copy of the text. That is enough because ForTweens finishes
// before this function returns.
void TweenEngine::StopByKind(const Target& object, std::string_view filter) {
    TweenControl::ForTweens(
        object, [filter](const TweenEngine& t) { return TweenControl::Matches(t, filter); },
        TweenControl::Discard);
}

void TweenEngine::StopByKindRecursive(const Target& object, std::string_view filter, bool withChildren) {
    TweenControl::Recursive(object, withChildren, [filter](const Target& o) { StopByKind(o, filter); });
}

// An empty label stops the unlabelled tweens and not all of them; see LabelMatches.
void TweenEngine::StopByLabel(const Target& object, TweenLabel label) {
    TweenControl::ForTweens(
        object, [label](const TweenEngine& t) { return TweenControl::LabelMatches(t, label); },
        TweenControl::Discard);
}

void TweenEngine::StopByLabelRecursive(const Target& object, TweenLabel label, bool withChildren) {
    TweenControl::Recursive(object, withChildren, [label](const Target& o) { StopByLabel(o, label); });
}

void TweenEngine::StopAll() {
    for (const auto& subject : TweenControl::Subjects()) Stop(subject);
    // Also drops tables that the loop could not reach, such as those without a subject.
    Running().clear();
}

// The list is not cleared here, since tweens of other kinds may still be running from it.
void TweenEngine::StopAllByKind(std::string_view filter) {
    for (const auto& subject : TweenControl::Subjects()) StopByKind(subject, filter);
}

void TweenEngine::StopAllByLabel(TweenLabel label) {
    for (const auto& subject : TweenControl::Subjects()) StopByLabel(subject, label);
}

void TweenEngine::Pause(const Target& object) {
    TweenControl::ForTweens(object, Any, TweenControl::Pause);
}

void TweenEngine::PauseRecursive(const Target& object, bool withChildren) {
    TweenControl::Recursive(object, withChildren, [](const Target& o) { Pause(o); });
}

void TweenEngine::PauseByKind(const Target& object, std::string_view filter) {
    TweenControl::ForTweens(
        object, [filter](const TweenEngine& t) { return TweenControl::Matches(t, filter); },
        TweenControl::Pause);
}

void TweenEngine::PauseByKindRecursive(const Target& object, std::string_view filter, bool withChildren) {
    TweenControl::Recursive(object, withChildren, [filter](const Target& o) { PauseByKind(o, filter); });
}

// Objects are found through the running list, so a tween whose object has no table there is not
// reached.
void TweenEngine::PauseAll() {
    for (const auto& subject : TweenControl::Subjects()) Pause(subject);
}

void TweenEngine::PauseAllByKind(std::string_view filter) {
    for (const auto& subject : TweenControl::Subjects()) PauseByKind(subject, filter);
}

void TweenEngine::Resume(const Target& object) {
    TweenControl::ForTweens(object, Any, TweenControl::Resume);
}

void TweenEngine::ResumeRecursive(const Target& object, bool withChildren) {
    TweenControl::Recursive(object, withChildren, [](const Target& o) { Resume(o); });
}

void TweenEngine::ResumeByKind(const Target& object, std::string_view filter) {
    TweenControl::ForTweens(
        object, [filter](const TweenEngine& t) { return TweenControl::Matches(t, filter); },
        TweenControl::Resume);
}

void TweenEngine::ResumeByKindRecursive(const Target& object, std::string_view filter, bool withChildren) {
    TweenControl::Recursive(object, withChildren, [filter](const Target& o) { ResumeByKind(o, filter); });
}

void TweenEngine::ResumeAll() {
    for (const auto& subject : TweenControl::Subjects()) Resume(subject);
}

void TweenEngine::ResumeAllByKind(std::string_view filter) {
    for (const auto& subject : TweenControl::Subjects()) ResumeByKind(subject, filter);
}

// Counts tables in the running list, whereas Count looks at components on an object, so the two
// can disagree.
int32_t TweenEngine::CountAll() {
    return static_cast<int32_t>(Running().size());
}

int32_t TweenEngine::CountAllByKind(std::string_view filter) {
    int32_t count = 0;
    for (const auto& table : Running()) {
        // A table without a kind or variant is tested with empty text in its place, and the filter
        // decides whether it counts.
        const std::string kind = table->GetText(TweenKeys::KindKey).value_or(std::string());
        const std::string variant = table->GetText(TweenKeys::VariantKey).value_or(std::string());
        if (TweenArgs::KindMatches(kind, variant, filter)) ++count;
    }
    return count;
}

// The counts are of components on the object: a tween discarded this frame is still there until the frame
// ends, so it still counts.
int32_t TweenEngine::Count(const Target& object) {
    int32_t count = 0;
    TweenControl::ForTweens(object, Any, [&count](TweenEngine&) { ++count; }, true);
    return count;
}

int32_t TweenEngine::CountByKind(const Target& object, std::string_view filter) {
    int32_t count = 0;
    TweenControl::ForTweens(
        object, [filter](const TweenEngine& t) { return TweenControl::Matches(t, filter); },
        [&count](TweenEngine&) { ++count; }, true);
    return count;
}
