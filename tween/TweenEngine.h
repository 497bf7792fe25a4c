/*
 * Declares the component that plays a tween, along with the static operations through which
 * callers launch and control tweens. The two halves meet in the list returned by Running: a launch
 * adds a table there, and the component holds the same table through a shared pointer until it is
 * gone. The public fields are the state of one running tween, filled from the table in Awake and
 * then changed pass by pass. Applier points to the member that writes the value on each step. The
 * private flags record which wait is in progress or was interrupted, so that it can be taken up
 * again.
 */
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "tween/TweenArgs.h"
#include "tween/TweenRouteSpline.h"

namespace engine {
class GameObject;
class Texture2D;
class Transform;
}  // namespace engine

class TweenAudioTarget;

// A label to match, exactly and case-sensitive; none matches only the tweens launched without a label.
using TweenLabel = std::optional<std::string_view>;

// One running tween: a component on the tweened object that reads its argument table from the running
// list, waits its start delay, prepares its values and applies the eased value every frame.
class TweenEngine : public engine::MonoBehaviour {
public:
    using Target = engine::Ref<engine::GameObject>;
    using ApplyStep = void (TweenEngine::*)();
    using TableList = std::list<std::shared_ptr<ArgTable>>;

    TweenEngine();
    // Does not touch the running list; a table leaves it through Discard.
    ~TweenEngine() override;
    static void DescribeMessages(engine::MessageTable& table);

    // ---- Core ----
    // Every launched tween's table not yet discarded, newest first.
    static TableList& Running();
    // BuildArgs and CleanArgs forward to TweenArgs and hand back its result as it is, so a caller
    // has to allow for an empty one.
    static std::optional<ArgTable> BuildArgs(std::initializer_list<TweenValue> pairs);
    static std::optional<ArgTable> CleanArgs(ArgTable& table);
    // Takes the table by value and moves it into shared storage, so the caller's own copy is
    // unaffected. A missing target is logged and nothing is launched.
    static void Launch(const Target& target, ArgTable table);
    // Gives a random id that ties a table in the running list to its component.
    static std::string NewTweenId();

    // ---- Easing helpers ----
    static float AngleBlend(float start, float end, float value);
    static float PunchCurve(float amplitude, float value);

    // ---- Control ----
    static void Stop(const Target& object);
    static void StopRecursive(const Target& object, bool withChildren);
    static void StopByKind(const Target& object, std::string_view filter);
    static void StopByKindRecursive(const Target& object, std::string_view filter, bool withChildren);
    // The label is only a view, so the text behind it must stay valid for the length of the call.
    static void StopByLabel(const Target& object, TweenLabel label);
    static void StopByLabelRecursive(const Target& object, TweenLabel label, bool withChildren);
    static void StopAll();
    static void StopAllByKind(std::string_view filter);
    static void StopAllByLabel(TweenLabel label);
    static void Pause(const Target& object);
    static void PauseRecursive(const Target& object, bool withChildren);
    static void PauseByKind(const Target& object, std::string_view filter);
    static void PauseByKindRecursive(const Target& object, std::string_view filter, bool withChildren);
    static void PauseAll();
    static void PauseAllByKind(std::string_view filter);
    static void Resume(const Target& object);
    static void ResumeRecursive(const Target& object, bool withChildren);
    static void ResumeByKind(const Target& object, std::string_view filter);
    static void ResumeByKindRecursive(const Target& object, std::string_view filter, bool withChildren);
    static void ResumeAll();
    static void ResumeAllByKind(std::string_view filter);
    static int32_t CountAll();
    static int32_t CountAllByKind(std::string_view filter);
    static int32_t Count(const Target& object);
    static int32_t CountByKind(const Target& object, std::string_view filter);

    // ---- Entry operations: short forms and table forms ----
    using Table = std::optional<ArgTable>;
    // Table is the type BuildArgs returns, so its result can be passed straight to the table
    // forms, even when it is empty.
    static void ValueTo(const Target& target, Table args);
    static void FadeFrom(const Target& target, float alpha, float duration);
    static void FadeFrom(const Target& target, Table args);
    static void FadeTo(const Target& target, float alpha, float duration);
    static void FadeTo(const Target& target, Table args);
    static void ColourFrom(const Target& target, Color colour, float duration);
    static void ColourFrom(const Target& target, Table args);
    static void ColourTo(const Target& target, Color colour, float duration);
    static void ColourTo(const Target& target, Table args);
    static void SoundLevelFrom(const Target& target, float volume, float pitch, float duration);
    static void SoundLevelFrom(const Target& target, Table args);
    static void SoundLevelTo(const Target& target, float volume, float pitch, float duration);
    static void SoundLevelTo(const Target& target, Table args);
    static void PlaySound(const Target& target, std::shared_ptr<TweenAudioClip> clip, float delay);
    static void PlaySound(const Target& target, Table args);
    static void FaceFrom(const Target& target, Vector3 lookTarget, float duration);
    static void FaceFrom(const Target& target, Table args);
    static void FaceTo(const Target& target, Vector3 lookTarget, float duration);
    static void FaceTo(const Target& target, Table args);
    static void MoveTo(const Target& target, Vector3 position, float duration);
    static void MoveTo(const Target& target, Table args);
    static void MoveFrom(const Target& target, Vector3 position, float duration);
    static void MoveFrom(const Target& target, Table args);
    static void MovePlus(const Target& target, Vector3 amount, float duration);
    static void MovePlus(const Target& target, Table args);
    static void MoveRelative(const Target& target, Vector3 amount, float duration);
    static void MoveRelative(const Target& target, Table args);
    static void ScaleTo(const Target& target, Vector3 scale, float duration);
    static void ScaleTo(const Target& target, Table args);
    static void ScaleFrom(const Target& target, Vector3 scale, float duration);
    static void ScaleFrom(const Target& target, Table args);
    static void ScalePlus(const Target& target, Vector3 amount, float duration);
    static void ScalePlus(const Target& target, Table args);
    static void ScaleRelative(const Target& target, Vector3 amount, float duration);
    static void ScaleRelative(const Target& target, Table args);
    static void RotateTo(const Target& target, Vector3 rotation, float duration);
    static void RotateTo(const Target& target, Table args);
    static void RotateFrom(const Target& target, Vector3 rotation, float duration);
    static void RotateFrom(const Target& target, Table args);
    static void RotatePlus(const Target& target, Vector3 amount, float duration);
    static void RotatePlus(const Target& target, Table args);
    static void RotateRelative(const Target& target, Vector3 amount, float duration);
    static void RotateRelative(const Target& target, Table args);
    static void WobblePosition(const Target& target, Vector3 amount, float duration);
    static void WobblePosition(const Target& target, Table args);
    static void WobbleScale(const Target& target, Vector3 amount, float duration);
    static void WobbleScale(const Target& target, Table args);
    static void WobbleRotation(const Target& target, Vector3 amount, float duration);
    static void WobbleRotation(const Target& target, Table args);
    static void JoltPosition(const Target& target, Vector3 amount, float duration);
    static void JoltPosition(const Target& target, Table args);
    static void JoltRotation(const Target& target, Vector3 amount, float duration);
    static void JoltRotation(const Target& target, Table args);
    static void JoltScale(const Target& target, Vector3 amount, float duration);
    static void JoltScale(const Target& target, Table args);
    static void CameraFadeFrom(float amount, float duration);
    static void CameraFadeFrom(Table args);
    static void CameraFadeTo(float amount, float duration);
    static void CameraFadeTo(Table args);
    static void Prime(const Target& target);

    // ---- Immediate updates ----
    static void ApproachPosition(const Target& target, Vector3 position, float duration);
    static void ApproachPosition(const Target& target, Table args);
    static void ApproachScale(const Target& target, Vector3 scale, float duration);
    static void ApproachScale(const Target& target, Table args);
    static void ApproachRotation(const Target& target, Vector3 rotation, float duration);
    static void ApproachRotation(const Target& target, Table args);
    static void ApproachLook(const Target& target, Vector3 lookTarget, float duration);
    static void ApproachLook(const Target& target, Table args);
    static void ApproachColour(const Target& target, Color colour, float duration);
    static void ApproachColour(const Target& target, Table args);
    static void ApproachAlpha(const Target& target, float alpha, float duration);
    static void ApproachAlpha(const Target& target, Table args);
    static void ApproachSoundLevel(const Target& target, float volume, float pitch, float duration);
    static void ApproachSoundLevel(const Target& target, Table args);
    static float DampFloat(float current, float target, float speed);
    static Vector2 DampVector2(Vector2 current, Vector2 target, float speed);
    static Vector3 DampVector3(Vector3 current, Vector3 target, float speed);
    static Color DampColour(Color current, Color target, float speed);

    // ---- Routes and lines ----
    static float RouteLength(const std::vector<Vector3>& route);
    static float RouteLength(const std::vector<TweenTransformRef>& route);
    static Vector3 PointOnRoute(const std::vector<Vector3>& route, float t);
    static Vector3 PointOnRoute(const std::vector<TweenTransformRef>& route, float t);
    static void PlaceOnRoute(const Target& object, const std::vector<Vector3>& route, float t);
    static void PlaceOnRoute(engine::Transform* transform, const std::vector<Vector3>& route, float t);
    static void PlaceOnRoute(const Target& object, const std::vector<TweenTransformRef>& route, float t);
    static void PlaceOnRoute(engine::Transform* transform, const std::vector<TweenTransformRef>& route,
                             float t);
    static std::vector<Vector3> RouteControlPoints(const std::vector<Vector3>& route);
    static Vector3 RoutePointAt(const std::vector<Vector3>& controlPoints, float t);
    static void DrawLine(const std::vector<Vector3>& points, Color colour = TweenDefaults::LineColour);
    static void DrawLine(const std::vector<TweenTransformRef>& points,
                         Color colour = TweenDefaults::LineColour);
    static void DrawLineGizmo(const std::vector<Vector3>& points, Color colour = TweenDefaults::LineColour);
    static void DrawLineGizmo(const std::vector<TweenTransformRef>& points,
                              Color colour = TweenDefaults::LineColour);
    static void DrawLineEditorHandle(const std::vector<Vector3>& points,
                                     Color colour = TweenDefaults::LineColour);
    static void DrawLineEditorHandle(const std::vector<TweenTransformRef>& points,
                                     Color colour = TweenDefaults::LineColour);
    static void DrawRoute(const std::vector<Vector3>& points, Color colour = TweenDefaults::LineColour);
    static void DrawRoute(const std::vector<TweenTransformRef>& points,
                          Color colour = TweenDefaults::LineColour);
    static void DrawRouteGizmo(const std::vector<Vector3>& points, Color colour = TweenDefaults::LineColour);
    static void DrawRouteGizmo(const std::vector<TweenTransformRef>& points,
                               Color colour = TweenDefaults::LineColour);
    static void DrawRouteEditorHandle(const std::vector<Vector3>& points,
                                      Color colour = TweenDefaults::LineColour);
    static void DrawRouteEditorHandle(const std::vector<TweenTransformRef>& points,
                                      Color colour = TweenDefaults::LineColour);
    // A texture of the screen's size in pixels, every pixel of the colour (what the fade overlay shows).
    static std::shared_ptr<engine::Texture2D> MakeScreenTexture(Color colour);
    static void DrawSegments(const std::vector<Vector3>& points, Color colour, std::string_view method);
    static void DrawRouteCurve(const std::vector<Vector3>& points, Color colour, std::string_view method);

    // ---- Fade overlay ----
    // The full-screen overlay that camera fades tween, or none.
    static engine::Ref<engine::GameObject>& CameraFadeOverlay();
    // None (and nothing changes) when the overlay exists already. The texture is the render layer's;
    // without one the overlay shows opaque black.
    static engine::Ref<engine::GameObject> CreateFadeOverlay(const engine::MessageArg& texture,
                                                             int32_t depth);
    static engine::Ref<engine::GameObject> CreateFadeOverlay(const engine::MessageArg& texture);
    static engine::Ref<engine::GameObject> CreateFadeOverlay();
    static void SetFadeOverlayDepth(int32_t depth);
    static void SetFadeOverlayTexture(const engine::MessageArg& texture);
    static void RemoveFadeOverlay();

    // ---- The running tween ----
    std::string Id;
    // Kind and Variant are compared as text when conflicts are resolved: tweens of different kinds
    // on one object leave each other alone.
    std::string Kind;
    std::string Variant;
    // None and an empty string are different: none means that the table has no text under the
    // label key.
    std::optional<std::string> Label;
    // Shared with the running list. The component's share outlives the removal from the list, so
    // callbacks can still read it after a discard; it stays null if Awake found no table.
    std::shared_ptr<ArgTable> Args;
    // Set from EaseType by SelectEase; stays null where there is no curve, as for Punch.
    EaseFunction Ease = nullptr;
    // Run once per step and once more at the end of a pass. While it is null the tween still keeps
    // time and sends its callbacks.
    ApplyStep Applier = nullptr;
    // A plain pointer without ownership; BeginPass checks it for null and for alive() before
    // playing the clip.
    TweenAudioTarget* AudioSource = nullptr;
    std::vector<Vector3> Vectors;
    std::vector<Vector2> Vectors2;
    std::vector<std::vector<Color>> Colours;  // one row per coloured part: start, end, current
    std::vector<float> Floats;
    std::vector<Rect> Rects;
    std::optional<TweenRouteSpline> Route;
    // Taken from the component's own object in Awake.
    engine::Transform* TargetTransform = nullptr;
    // Holds the default both when the key is missing and when its value cannot be read.
    TweenEase EaseType = TweenDefaults::Easing;
    // Seconds for one pass, made finite and not negative when the table is read. Zero is allowed
    // and ends the pass as soon as time has moved.
    float Duration = TweenDefaults::Duration;
    // Seconds to wait before the first pass and again before each repeated one. Pausing or
    // deactivating during the start delay reduces it to the part still to be waited.
    float StartDelay = TweenDefaults::StartDelay;
    // Once discards the tween after one pass, Repeat starts again from the beginning, and
    // BackAndForth flips Reverse each time.
    TweenLoop RepeatMode = TweenLoop::Once;
    // True only while a pass is advancing: false during delays, between passes and after a
    // discard. A pause leaves it unchanged.
    bool IsRunning = false;
    // Set by a pause and also when deactivation interrupts the start delay; OnEnable clears it in
    // both cases.
    bool IsPaused = false;
    // Time elapsed in the current pass, reset to 0 before a repeat. It counts upwards in reverse
    // passes as well.
    float RunningTime = 0.0f;
    // Position in the pass from 0 to 1, before easing. Between a step and the completion it can
    // lie beyond either end, or be NaN for a pass of zero length in which no time has gone by.
    float Percentage = 0.0f;
    // Reading of Now() when the latest wait began; meaningful only while one of the two waiting
    // flags is set.
    float DelayStartedAt = 0.0f;
    bool IsLocal = TweenDefaults::IsLocal;
    // Stays true from the first repeat onwards, so the setup is done once in the life of the
    // tween.
    bool Restarting = false;
    // True while Percentage runs from 1 down to 0. It swaps the end that completes a pass.
    bool Reverse = false;
    // True while the remainder of an interrupted start delay is being waited out; cleared when
    // that wait ends.
    bool PausedInDelay = false;
    // True when the object has a body, and the tween then advances in FixedUpdate instead of
    // Update.
    bool UsesPhysics = false;
    // Has no initializer here; the constructor fills it from TweenDefaults::MoveSpace.
    Space MoveSpace;
    Vector3 BeforeStep;
    Vector3 AfterStep;
    TweenNamedColour NamedColour = TweenDefaults::ColourProperty;
    // Real time at the previous step. It is set again when a pass begins or a pause ends, because
    // the difference to it is what unscaled tweens add to RunningTime.
    float LastRealTime = 0.0f;
    // Selects real time over game time for both the delays and the progress of a pass.
    bool UnscaledTime = TweenDefaults::UnscaledTime;

    // Called from Awake. It ends either with the fields filled or with the component marked as
    // discarded.
    void ReadArgs();
    void FindTable(engine::GameObject* self);
    void ReadFields();
    void BeginPass();
    // One frame of a pass: apply, notify, then advance the time unless the receiver ended the
    // tween.
    void StepFrame();
    void AdvanceTime();
    // Also decides what follows the pass. The finish callback goes out after every pass, not just
    // the last.
    void CompletePass();
    void RepeatPass();
    // Looks up the method name under the key, and the receiver and payload under the same key with
    // a suffix added. Without a callback it does nothing; a callback that is not text is logged
    // and ends the tween.
    void SendCallback(std::string_view callbackKey);
    // Called before the first pass only. It may discard this tween as well as another, so the
    // caller must test Gone afterwards.
    void ResolveConflicts();
    // Ends the tween: stops its steps, takes its table off the running list and asks the engine to
    // destroy the component. Fields stay readable until the object is really gone.
    void Discard();
    void ResumeStartDelay();
    void SelectEase();
    // Called once, after the conflicts are resolved, so a tween that gives way is never set up.
    void SelectKind();
    // True once discarded or destroyed: nothing more of it runs.
    bool Gone() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    // Lets TweenControl reach the private members, among them PauseComponent, ResumeComponent and
    // the wait flags.
    friend struct TweenControl;
    // The kind text reduced to a number once when the table is read, so that checks made every
    // frame need no string comparison. Other stands for text that matches no known kind.
    enum class KindCode {
        Other,
        FreeValue,
        Colour,
        SoundLevel,
        SoundPlay,
        Face,
        Move,
        Scale,
        Rotate,
        Wobble,
        Jolt
    };

    // The wait before the first pass. It reads StartDelay when it starts, so it also serves to
    // finish a delay that was interrupted.
    engine::Coroutine RunStartDelay();
    engine::Coroutine RunRestart();
    // Shared body of Update and FixedUpdate; only one of the two calls it for a given tween.
    void Tick();
    float Now() const;
    // Keeps the rest of a running start delay, then disables the component so that its updates
    // stop.
    void PauseComponent();
    // Only enables the component again; the actual resuming happens in OnEnable.
    void ResumeComponent();
    // Logs the reason and discards the tween.
    void Fail(std::string_view what);

    // Setups (run once, at the first begin step) and appliers.
    void SetupFreeScalar();
    void SetupFreeVector2();
    void SetupFreeVector3();
    void SetupFreeColour();
    void SetupFreeRect();
    void SetupColourGoal();
    void SetupSoundLevel();
    void SetupSoundPlay();
    void SetupFace();
    void SetupMoveRoute();
    void SetupMoveGoal();
    void SetupMoveRelative();
    void SetupScaleGoal();
    void SetupScaleRelative();
    void SetupScalePlus();
    void SetupRotateGoal();
    void SetupRotatePlus();
    void SetupRotateRelative();
    void SetupWobblePosition();
    void SetupWobbleScale();
    void SetupWobbleRotation();
    void SetupJoltPosition();
    void SetupJoltRotation();
    void SetupJoltScale();
    void ApplySpeed(double distance);
    void FaceAlongGoal();

    void ApplyFreeRect();
    void ApplyFreeColour();
    void ApplyFreeVector3();
    void ApplyFreeVector2();
    void ApplyFreeScalar();
    void ApplyColour();
    void ApplySoundLevel();
    void ApplySoundPlay();
    void ApplyRoute();
    void ApplyMoveGoal();
    void ApplyMoveRelative();
    void ApplyScale();
    void ApplyFace();
    void ApplyRotateGoal();
    void ApplyRotateRelative();
    void ApplyWobblePosition();
    void ApplyWobbleScale();
    void ApplyWobbleRotation();
    void ApplyJoltPosition();
    void ApplyJoltRotation();
    void ApplyJoltScale();
    float EaseValue(float start, float end) const;
    // The eased blend of Vectors[0] towards Vectors[1], component by component.
    Vector3 EasedVector() const;
    void HandOverPosition();
    void HandOverRotation();
    Vector3 JoltOffsets();

    KindCode kindCode_ = KindCode::Other;
    // The table handed over by Launch when the object was inactive, held only until Awake or
    // Discard uses it. Discard needs it because Id has not been read at that point.
    std::shared_ptr<ArgTable> launchedWith_;
    // False only until Awake runs, which on an inactive object can be long after the launch.
    bool wokeUp_ = false;
    // Set once and not cleared. The engine destroys the component later, and this flag keeps it
    // from doing anything in between.
    bool discarded_ = false;
    // Marks a start delay in progress, so that an interruption during it can be told apart from
    // one during a pass.
    bool waitingInStartDelay_ = false;
    // The same for the wait before a repeated pass; not set when that pass starts without a delay.
    bool waitingToRestart_ = false;
    // Set when deactivation ended the restart wait; OnEnable clears it and starts that routine
    // again.
    bool restartCutShort_ = false;
    // Tells OnEnable that the pause fell in the start delay, so it must wait out the remainder or,
    // if nothing is left, begin the pass directly.
    bool pausedDuringDelay_ = false;
};
