/*
 * Finds frame sheets by name in memory, on disk or on the server, and hands out handles that turn
 * a direction and an animation step into a frame number. A sheet object enters its table before
 * its bytes arrive, so callers get it at once and must test IsLoaded; the completion later parses
 * into that same object. SceneSheets starts the chain: the base sheet's image callback queues the
 * definition sets. A handle copies its definition when it is built, so one made before its set was
 * parsed stays without a timeline. Completions hold their store or table weakly and do nothing
 * once it is gone.
 */
#include "core/loading/FrameSheets.h"

#include <charconv>

#include "core/loading/LoadEvents.h"
#include "data/ContentLayout.h"
#include "data/FrameSheet.h"
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/base/Text.h"
#include "platform/engine/Debug.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "protocol/PacketBuffer.h"

namespace {

std::vector<uint8_t> ToBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Parses the local file into the sheet; false when it cannot be read or is no sheet file.
bool ParseLocal(const std::filesystem::path& path, const std::shared_ptr<FrameSheet>& sheet, const std::string& name) {
    std::optional<std::string> content = base::files::ReadAll(path);
    if (!content) return false;
    PacketBuffer buffer = PacketBuffer::Wrap(ToBytes(*content));
    sheet->Parse(buffer, name, false);
    // Parse's outcome is read from the sheet itself; on false, Load deletes the file and downloads
    // it again.
    return sheet->IsLoaded;
}

using base::Split;

// The whole text must be one number once the blanks around it are cut: " +7" gives 7, while "",
// "7a" and 2147483648 give none.
std::optional<int32_t> ParseInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    // from_chars accepts a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that is no digit, so the end is
    // compared too; otherwise "12x" would pass as 12.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    base::ReplaceAll(text, from, to);
    return text;
}

}  // namespace

// ---- FrameSheetStore

FrameSheetStore::FrameSheetStore(std::shared_ptr<FrameSheetStore> fallback)
    : Sheets(std::make_unique<SheetTable>()), Fallback(std::move(fallback)) {}

// VersionFolder is read at each call, so after it changes the same name leads to another cache
// file and another address. The tables are keyed by the name alone: a sheet already loaded stays
// in use.
std::string FrameSheetStore::RelativePath(const std::string& name) {
    return std::string(content::SheetFolder) + ResourceLoader::VersionFolder + name + std::string(content::SheetExtension);
}

std::shared_ptr<FrameSheet> FrameSheetStore::QueueDownload(SheetTable& table, const std::string& name,
                                                           const std::string& localPath, const std::string& relative) {
    auto sheet = std::make_shared<FrameSheet>();
    sheet->Source = localPath;
    // The entry is made before the download is queued, so a second Load for the name finds this
    // object and does not queue another download.
    table[name] = sheet;
    Requested += 1;
    // The job carries the sheet, so the bytes reach the object callers hold even if the table has
    // dropped it. It travels as a void pointer and is cast back unchecked: both completions must
    // name this same type.
    auto job = std::make_shared<SheetDownloadJob>(SheetDownloadJob{relative, name, sheet});
    ResourceLoader::QueueDownload(
        ResourceLoader::RemoteUrl(relative),
        [weak = weak_from_this()](const std::vector<uint8_t>& bytes, const std::shared_ptr<engine::Asset>&,
                                  const std::shared_ptr<void>& context) {
            if (auto store = weak.lock()) store->OnSheetDownloaded(bytes, std::static_pointer_cast<SheetDownloadJob>(context));
        },
        job,
        [weak = weak_from_this()](const std::string&, const std::shared_ptr<void>& context) {
            if (auto store = weak.lock()) store->OnSheetFailed(std::static_pointer_cast<SheetDownloadJob>(context));
        });
    return sheet;
}

// Looks in this store's table, then the fallback's, then on disk, and downloads last. The result
// may still be unloaded; null means the store was cleared or the name was refused.
std::shared_ptr<FrameSheet> FrameSheetStore::Load(const std::string& name, bool toFallback) {
    if (!Sheets) return nullptr;
    const std::string relative = RelativePath(name);
    // Checked before a table is touched, so a refused name never gets an entry.
    const std::optional<std::filesystem::path> local = ResourceLoader::CachePath(relative);
    if (!local) {
        engine::Debug::LogWarning("sheet name refused: " + name);
        return nullptr;
    }
    // Remembers which table held the sheet, so that a replacement goes back into the same one.
    SheetTable* foundIn = nullptr;
    std::shared_ptr<FrameSheet> found;
    if (auto it = Sheets->find(name); it != Sheets->end()) {
        foundIn = Sheets.get();
        found = it->second;
    } else if (Fallback && Fallback->Sheets) {
        if (auto fit = Fallback->Sheets->find(name); fit != Fallback->Sheets->end()) {
            foundIn = Fallback->Sheets.get();
            found = fit->second;
        }
    }
    if (foundIn && found) {
        if (found->IsLoaded) return found;
        if (!base::files::Exists(*local)) return found;  // its download is already queued
        // Parsed into the object already in the table, so everyone who holds it sees it become
        // loaded.
        if (ParseLocal(*local, found, name)) return found;
    } else if (base::files::Exists(*local)) {
        auto sheet = std::make_shared<FrameSheet>();
        sheet->Source = local->string();
        if (ParseLocal(*local, sheet, name)) {
            (*Sheets)[name] = sheet;
            return sheet;
        }
        // The file exists but did not parse. Setting the table here leads into the branch below,
        // which deletes the file and downloads it anew, although there may be no entry to erase.
        foundIn = Sheets.get();
    }
    if (foundIn) {
        // A cached file that cannot be read or parsed is deleted and fetched again.
        base::files::Delete(*local);
        if (auto it = foundIn->find(name); it != foundIn->end()) {
            if (it->second) it->second->Release();
            foundIn->erase(it);
        }
        // The download fills a new object, not the one just released, so callers must go on with
        // the pointer returned here.
        return QueueDownload(*foundIn, name, local->string(), relative);
    }
    // toFallback only chooses the table for a first download. A sheet read from disk above goes
    // into this store's own table whatever the flag says, and without a usable fallback the
    // download does too.
    SheetTable& target = (toFallback && Fallback && Fallback->Sheets) ? *Fallback->Sheets : *Sheets;
    return QueueDownload(target, name, local->string(), relative);
}

void FrameSheetStore::OnSheetFailed(const std::shared_ptr<SheetDownloadJob>& job) {
    if (!job) return;
    // The sheet stops being "already queued": the next ask fetches it again, paced by the ledger.
    for (SheetTable* table : {Sheets.get(), Fallback ? Fallback->Sheets.get() : nullptr}) {
        if (!table) continue;
        // The entry may be a newer object by now, if the name was removed and asked for again
        // while this download ran. Comparing the pointers keeps a late failure from erasing that
        // one.
        if (auto it = table->find(job->Name); it != table->end() && it->second == job->Sheet) table->erase(it);
    }
}

void FrameSheetStore::OnSheetDownloaded(const std::vector<uint8_t>& bytes, const std::shared_ptr<SheetDownloadJob>& job) {
    if (!job) return;
    // The path comes from the job, fixed when the download was queued, so a change of
    // VersionFolder in between does not move the file.
    const std::optional<std::filesystem::path> path = ResourceLoader::CachePath(job->RelativePath);
    // A cache file, written without waiting for the disk (see ImageCache::OnImageDownloaded).
    if (!path || !base::files::WriteAtomic(*path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                           base::files::Flush::None)) {
        // Not fatal: the bytes are still parsed from memory below, so the sheet can be used in
        // this run without its file.
        engine::Debug::LogError("sheet could not be saved: " + job->RelativePath);
    }
    // Counts each arrival, including one whose file could not be written.
    Finished += 1;
    if (job->Sheet) {
        PacketBuffer buffer = PacketBuffer::Wrap(bytes);
        // Bytes that do not parse leave the sheet unloaded with its file on disk. The next Load of
        // the name then fails on that file, deletes it and downloads again.
        job->Sheet->Parse(buffer, job->Name, false);
    }
}

std::shared_ptr<FrameSheet> FrameSheetStore::QueuePackaged(SheetTable& table, const std::string& name,
                                                           LoadCallback onImageReady) {
    // Packaged sheets have no version folder in their path and are read from the app data, not
    // from the download cache.
    const std::string relative = std::string(content::SheetFolder) + name + std::string(content::SheetExtension);
    const std::optional<std::filesystem::path> path = ResourceLoader::AppDataFile(relative);
    if (!path) {
        engine::Debug::LogWarning("sheet name refused: " + name);
        return nullptr;
    }
    auto sheet = std::make_shared<FrameSheet>();
    // OnPackagedSheetLoaded reads the name back from Source, so it must hold the bare name here,
    // whereas a downloaded sheet keeps its file path there.
    sheet->Source = name;
    // Set before the load is queued, so the callback is in place when the bytes are parsed.
    if (onImageReady) sheet->OnImageLoaded = std::move(onImageReady);
    ResourceLoader::QueueLocalLoad(
        ResourceLoader::LocalFileUrl(*path),
        [weak = weak_from_this()](const std::vector<uint8_t>& bytes, const std::shared_ptr<engine::Asset>&,
                                  const std::shared_ptr<void>& context) {
            if (auto store = weak.lock()) store->OnPackagedSheetLoaded(bytes, std::static_pointer_cast<FrameSheet>(context));
        },
        sheet);
    table[name] = sheet;
    return sheet;
}

std::shared_ptr<FrameSheet> FrameSheetStore::LoadPackaged(const std::string& name, bool toFallback) {
    return LoadPackagedWithCallback(name, toFallback, nullptr);
}

// The fallback is searched first, the reverse of Load, and with toFallback set this store's own
// table is not searched at all if the fallback is usable. The callback is attached only to a newly
// queued sheet; for a name already in a table it is dropped.
std::shared_ptr<FrameSheet> FrameSheetStore::LoadPackagedWithCallback(const std::string& name, bool toFallback,
                                                                      LoadCallback onImageReady) {
    if (!Sheets) return nullptr;
    if (Fallback && Fallback->Sheets) {
        if (auto it = Fallback->Sheets->find(name); it != Fallback->Sheets->end()) return it->second;
        if (toFallback) return QueuePackaged(*Fallback->Sheets, name, std::move(onImageReady));
    }
    if (auto it = Sheets->find(name); it != Sheets->end()) return it->second;
    return QueuePackaged(*Sheets, name, std::move(onImageReady));
}

void FrameSheetStore::OnPackagedSheetLoaded(const std::vector<uint8_t>& bytes, const std::shared_ptr<FrameSheet>& sheet) {
    if (!sheet) return;
    PacketBuffer buffer = PacketBuffer::Wrap(bytes);
    sheet->Parse(buffer, sheet->Source, true);
}

void FrameSheetStore::Remove(const std::string& name) {
    auto removeFrom = [&](SheetTable* table) {
        // The fallback's table is null once that store has been cleared.
        if (!table) return;
        if (auto it = table->find(name); it != table->end()) {
            // Release acts on the shared object, so it also reaches handles that still point to
            // this sheet.
            if (it->second) it->second->Release();
            table->erase(it);
        }
    };
    removeFrom(Sheets.get());
    if (Fallback) removeFrom(Fallback->Sheets.get());
}

void FrameSheetStore::Clear() {
    if (Sheets) {
        for (auto& [name, sheet] : *Sheets) {
            if (sheet) sheet->Release();
        }
    }
    // The null table marks the store as cleared: Load and LoadPackaged then return null. The
    // fallback is only let go and its sheets are not released, since other stores may use them.
    Sheets.reset();
    Fallback.reset();
}

// ---- SheetDefinitionTable

void SheetDefinitionTable::Load(const std::string& name, SheetCallback callback) {
    const std::string relative = std::string(content::DefinitionFolder) + name + std::string(content::DefinitionExtension);
    const std::optional<std::filesystem::path> path = ResourceLoader::AppDataFile(relative);
    if (!path) {
        // The callback is not called for a refused name, nor later for text that fails to parse.
        engine::Debug::LogWarning("definition name refused: " + name);
        return;
    }
    // The name travels with the request because the completion receives only bytes and must know
    // which set they belong to.
    auto context = std::make_shared<DefinitionLoadContext>(DefinitionLoadContext{name, std::move(callback)});
    ResourceLoader::QueueLocalLoad(
        ResourceLoader::LocalFileUrl(*path),
        [weak = weak_from_this()](const std::vector<uint8_t>& bytes, const std::shared_ptr<engine::Asset>&,
                                  const std::shared_ptr<void>& ctx) {
            if (auto table = weak.lock()) table->OnDefinitionLoaded(bytes, std::static_pointer_cast<DefinitionLoadContext>(ctx));
        },
        context);
}

void SheetDefinitionTable::OnDefinitionLoaded(const std::vector<uint8_t>& bytes,
                                              const std::shared_ptr<DefinitionLoadContext>& context) {
    if (!context) return;
    if (!Parse(context->Name, std::string(bytes.begin(), bytes.end()))) {
        engine::Debug::LogError("sheet definitions damaged: " + context->Name);
        return;
    }
    // Called after Parse has stored the set, so the callback can already look it up.
    if (context->Callback) context->Callback();
}

// Entries are split by '|' and their fields by ',': model, action, directions, frames, then one
// hold count per frame. "1000,2,5,3,4,2,6" is stored as "1000_2" with 5 directions and 3 frames;
// steps 0 to 3 show column 0, steps 4 and 5 column 1, steps 6 to 11 column 2, and StepCount is 12.
bool SheetDefinitionTable::Parse(const std::string& path, const std::string& text) {
    Set set;
    const size_t slash = path.rfind('/');
    const std::string setName = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!text.empty()) {
        for (const std::string& entry : Split(ReplaceAll(text, ReplaceSequence, ReplaceWith), '|')) {
            // A comment runs to the next '|', not to the end of its line.
            if (!entry.empty() && entry.front() == CommentMarker) continue;
            const std::vector<std::string> fields = Split(entry, ',');
            // Short entries, such as the empty one after a closing '|', are skipped; a bad number
            // in a longer entry rejects the whole text.
            if (fields.size() < 4) continue;
            std::array<int32_t, 4> head{};
            for (size_t i = 0; i < 4; ++i) {
                auto value = ParseInt(fields[i]);
                if (!value) return false;
                head[i] = *value;
            }
            // A sheet has rows for directions 0 to 4 (5 to 7 mirror them) and 10 frame columns a row.
            const int32_t directions = head[2];
            const int32_t frames = head[3];
            if (directions < 0 || directions > MaxDirections) return false;
            // The negative test must come before the cast to size_t, where a negative count would
            // turn huge. Three frames need at least seven fields; further ones are ignored.
            if (frames < 0 || frames > MaxFrameColumns || fields.size() < 4 + static_cast<size_t>(frames)) return false;
            // Steps past the last hold stay 0; FrameFor does not reach them, as it limits the step
            // to StepCount first.
            std::vector<int32_t> timeline(TimelineLength, 0);
            int32_t position = 0;
            for (int32_t i = 0; i < frames; ++i) {
                auto hold = ParseInt(fields[4 + static_cast<size_t>(i)]);
                // Comparing with the room left avoids an overflowing sum and keeps the writes
                // below inside the timeline: at position 120 a hold may be 8 at most. A hold of 0
                // is allowed and its frame is not shown.
                if (!hold || *hold < 0 || *hold > TimelineLength - position) return false;
                for (int32_t k = 0; k < *hold; ++k) timeline[static_cast<size_t>(position + k)] = i;
                position += *hold;
            }
            // The key is built from the parsed numbers, so "007" becomes "7". A repeated model and
            // action overwrites the earlier entry.
            SheetDefinition& definition = set[std::to_string(head[0]) + KeySeparator + std::to_string(head[1])];
            definition.DirectionCount = directions;
            definition.FrameCount = frames;
            definition.StepCount = position;
            definition.Timeline = std::move(timeline);
        }
    }
    // Replaces the whole set and does not merge. Pointers that Lookup returned into the old set
    // are invalid from here on.
    Sets[setName] = std::move(set);
    return true;
}

// "3/1234/2" looks in set "3" for "1234_2", then for "1000_2". Parts after the third are ignored.
// The pointer is valid only until that set is parsed again, so copy what must last.
const SheetDefinition* SheetDefinitionTable::Lookup(const std::string& path) const {
    if (path.empty()) return nullptr;
    const std::vector<std::string> parts = Split(path, '/');
    if (parts.size() < 3) return nullptr;
    auto set = Sets.find(parts[0]);
    if (set == Sets.end()) return nullptr;
    const auto model = ParseInt(parts[1]);
    if (!model) return nullptr;
    // The action stays as text, unlike the model: "02" finds nothing, because the keys hold plain
    // numbers.
    const std::string action = KeySeparator + parts[2];
    if (auto it = set->second.find(std::to_string(*model) + action); it != set->second.end()) return &it->second;
    if (auto it = set->second.find(std::to_string(*model / 1000 * 1000) + action); it != set->second.end()) return &it->second;
    return nullptr;
}

// ---- FrameSheetHandle

FrameSheetHandle::FrameSheetHandle(std::shared_ptr<FrameSheetStore> store, std::string name,
                                   const SheetDefinitionTable* definitions, bool packaged)
    : Store(std::move(store)), Name(std::move(name)) {
    // Copied, not referenced, so a later Parse cannot invalidate the handle. Without a definition
    // the counts stay 0 and FrameFor returns -1.
    if (const SheetDefinition* definition = definitions ? definitions->Lookup(Name) : nullptr) {
        DirectionCount = definition->DirectionCount;
        FrameCount = definition->FrameCount;
        StepCount = definition->StepCount;
        Timeline = definition->Timeline;
    }
    // Uses the member Name, as the parameter has been moved from.
    if (Store) Sheet = packaged ? Store->LoadPackaged(Name, false) : Store->Load(Name, false);
}

// With 8 directions, direction 6 uses row 8 - 6 = 2; if the step's column is 1, the result is 21.
// The number does not say that the row is mirrored.
int32_t FrameSheetHandle::FrameFor(int32_t d, int32_t s) const {
    if (d >= DirectionCount) d = DirectionCount - 1;
    // Comes after the upper limit, because a DirectionCount of 0 makes that limit -1.
    if (d < 0) d = 0;
    if (d > 4) d = 8 - d;
    if (s >= StepCount) s = StepCount - 1;
    if (s < 0) s = 0;
    if (!Timeline || static_cast<size_t>(s) >= Timeline->size()) return -1;
    return d * 10 + (*Timeline)[static_cast<size_t>(s)];
}

engine::Ref<tk2dSpriteCollection> FrameSheetHandle::GetImage() {
    if (!Store) return nullptr;
    if (!Sheet) {
        Sheet = Store->Load(Name, false);
        // None on this call even if Load found the sheet ready; the caller asks again. While Load
        // returns null, each call tries anew.
        return nullptr;
    }
    return Sheet->IsLoaded ? Sheet->Collection : engine::Ref<tk2dSpriteCollection>();
}

// Differs from GetImage only in where a sheet not yet held is loaded from; once Sheet is set, both
// give the same collection.
engine::Ref<tk2dSpriteCollection> FrameSheetHandle::GetPackagedImage() {
    if (!Store) return nullptr;
    if (!Sheet) {
        Sheet = Store->LoadPackaged(Name, false);
        return nullptr;
    }
    return Sheet->IsLoaded ? Sheet->Collection : engine::Ref<tk2dSpriteCollection>();
}

bool FrameSheetHandle::IsLoaded() const { return Sheet && Sheet->IsLoaded; }

int32_t FrameSheetHandle::GetBaseOffset() {
    if (!Sheet && LoadEagerly && Store) Sheet = Store->Load(Name, false);
    // An offset of 6 gives 10. A sheet that is merely queued still gives -1.
    return IsLoaded() ? 16 - Sheet->GetOffsetY(0) : -1;
}

bool FrameSheetHandle::GetFrameIndex(int32_t, int32_t, int32_t, int32_t) {
    if (!Sheet && LoadEagerly && Store) Sheet = Store->Load(Name, false);
    return false;
}

// Others may still hold the handle. With no store its getters cannot start a load, and with no
// timeline FrameFor gives -1, although the counts keep their values.
void FrameSheetHandle::Reset() {
    Store.reset();
    Sheet.reset();
    Timeline.reset();
    Name.clear();
}

// ---- FrameSheetCache

void FrameSheetCache::Link(std::shared_ptr<FrameSheetStore> store, std::shared_ptr<FrameSheetCache> fallback,
                           std::weak_ptr<SceneSheets> owner) {
    Store = std::move(store);
    Fallback = std::move(fallback);
    // Weak because the owner holds this cache; strong pointers both ways would keep the two alive
    // for good.
    Owner = std::move(owner);
}

// An existing handle is returned as it is, here or from the fallback; `packaged` counts only when
// a new one is made.
std::shared_ptr<FrameSheetHandle> FrameSheetCache::GetOrCreate(const std::string& name, bool packaged) {
    if (!Handles) return nullptr;
    if (auto it = Handles->find(name); it != Handles->end()) return it->second;
    if (Fallback && Fallback->Handles) {
        if (auto it = Fallback->Handles->find(name); it != Fallback->Handles->end()) return it->second;
    }
    auto owner = Owner.lock();
    // The handle uses the definitions only while it is being built, so it does not depend on the
    // owner afterwards.
    auto handle = std::make_shared<FrameSheetHandle>(Store, name, owner ? owner->Definitions.get() : nullptr, packaged);
    (*Handles)[name] = handle;
    return handle;
}

void FrameSheetCache::Remove(const std::string& name) {
    if (!Store || !Handles) return;
    if (auto it = Handles->find(name); it != Handles->end()) {
        // The store is asked only if the handle got a sheet. The handle itself is not reset, so
        // others who hold it keep it, with its sheet released.
        if (it->second && it->second->Sheet) Store->Remove(name);
        Handles->erase(it);
    } else if (Fallback && Fallback->Handles) {
        if (auto fit = Fallback->Handles->find(name); fit != Fallback->Handles->end()) {
            if (fit->second && fit->second->Sheet) Store->Remove(name);
            Fallback->Handles->erase(fit);
        }
    }
}

void FrameSheetCache::Clear() {
    if (Handles) {
        for (auto& [name, handle] : *Handles) {
            // Makes each handle drop its pointer to the store, which would otherwise live on with
            // every handle still held elsewhere. The fallback's handles are left alone.
            if (handle) handle->Reset();
        }
    }
    Handles.reset();
    Store.reset();
    Owner.reset();
    Fallback.reset();
}

// ---- SceneSheets

std::shared_ptr<SceneSheets> SceneSheets::Create(std::string, std::string text1, std::string text2) {
    auto sheets = std::make_shared<SceneSheets>();
    sheets->Text1 = std::move(text1);
    sheets->Text2 = std::move(text2);
    sheets->Store = std::make_shared<FrameSheetStore>();
    sheets->Cache = std::make_shared<FrameSheetCache>();
    sheets->Cache->Link(sheets->Store, nullptr, sheets);
    sheets->Definitions = std::make_shared<SheetDefinitionTable>();
    // Start needs weak_from_this, which works only once a shared_ptr owns the object, so it is
    // called here and not in a constructor. The definitions must exist by then, as the base
    // sheet's callback uses them.
    sheets->Start();
    return sheets;
}

void SceneSheets::Start() {
    DefinitionsDone = 0;
    // This store has no fallback, so toFallback has no effect and both sheets land in its own
    // table.
    BannerSheet = Store->LoadPackaged(std::string(BannerSheetName), true);
    BaseSheet = Store->LoadPackagedWithCallback(
        std::string(BaseSheetName), true,
        [weak = weak_from_this()](const std::vector<uint8_t>&, const std::shared_ptr<engine::Asset>&,
                                  const std::shared_ptr<void>&) {
            if (auto self = weak.lock()) self->OnBaseSheetReady();
        });
}

void SceneSheets::OnBaseSheetReady() {
    DefinitionsDone = 0;
    // Each set is queued and stored separately, so a damaged one does not keep the others from
    // being used.
    for (std::string_view set : DefinitionSets) {
        Definitions->Load(std::string(set), [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->OnDefinitionsLoaded();
        });
    }
}

void SceneSheets::OnDefinitionsLoaded() {
    DefinitionsDone += 1;
    if (DefinitionsDone == 4) {
        LoadEvents::RaiseSheetDefinitionsReady();
        DefinitionsDone = 0;
    }
}
