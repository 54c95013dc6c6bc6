// What the library knows of the slot arrays it hands out, so that UnloadMaterial() and UnloadModel() free each once.
//
// Everything is keyed by the slot arrays themselves and by the meshes' buffer-id arrays, which the library made and
// which stay where they are; never by a materials or meshes array, which the program may grow, move or replace.
//
// A model the program put together is known to the library only when UnloadModel() comes, so the slot array of a
// default material that UnloadMaterial() releases, or that such a model's UnloadModel() releases, may still be held
// by the other. It is not freed but kept spare, so that its address can't come back from malloc() to anyone else;
// LoadMaterialDefault() takes the spare ones first, and the other release frees it.
#include "models/models.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace zorvik {
namespace {

class SlotNotes {
public:
    // A zero-filled slot array for LoadMaterialDefault(), which no model holds yet; null with no memory for it.
    MaterialSlot* takeLoose()
    {
        const std::lock_guard guard(lock_);
        if (!spare_.empty()) {
            MaterialSlot* slots = spare_.back();
            spare_.pop_back();
            std::memset(slots, 0, sizeof(MaterialSlot) * kMaterialSlotCount);
            LooseNote& note = loose_.at(slots);
            note = {Loose::kLive, 0, note.state};
            return slots;
        }
        MaterialSlot* slots = zeroed<MaterialSlot>(kMaterialSlotCount);
        try {
            if (slots) loose_[slots] = {Loose::kLive};
        } catch (const std::bad_alloc&) {
            std::free(std::exchange(slots, nullptr));
        }
        return slots;
    }

    // Notes the slot arrays of a model the library made, and its meshes as the model's marks. With no memory for
    // the note, none of it, and the model's default materials count as loose ones.
    void hold(const Model& model)
    {
        const std::lock_guard guard(lock_);
        const uint64_t id = nextGroup_++;
        try {
            Group& group = groups_[id];
            group.slots.reserve(static_cast<size_t>(std::max(model.materialCount, 0)));
            notes_.reserve(notes_.size() + group.slots.capacity());
            for (int i = 0; i < model.materialCount; i++)
                if (MaterialSlot* slots = model.materials[i].slots) {
                    group.slots.push_back(slots);
                    const auto loose = loose_.find(slots);
                    notes_[slots] = {id, false, loose == loose_.end() ? Loose::kLive : loose->second.shadow};
                }
            for (int i = 0; model.meshes && i < model.meshCount; i++)
                if (const unsigned int* ids = model.meshes[i].bufferIds) {
                    group.marks.push_back(ids);
                    dropMark(ids);
                    marks_[ids] = id;
                    group.liveMarks++;
                }
        } catch (const std::bad_alloc&) {
            dropGroup(id);
            return;
        }
        for (const MaterialSlot* slots : groups_.at(id).slots) loose_.erase(slots);
    }

    // What UnloadMaterial() does with a material's slot array.
    SlotFate release(MaterialSlot* slots)
    {
        const std::lock_guard guard(lock_);
        if (const auto note = notes_.find(slots); note != notes_.end()) {
            if (note->second.released) return SlotFate::kReleased;
            note->second.released = true;
            return SlotFate::kKept;
        }
        const auto loose = loose_.find(slots);
        if (loose == loose_.end()) return SlotFate::kFreed;
        if (loose->second.state == Loose::kLive) {
            // A model the program put together may hold it.
            if (!spare(loose->second, slots, Loose::kReleasedByMaterial)) loose_.erase(loose);
            return SlotFate::kKept;
        }
        if (loose->second.state == Loose::kReleasedByModel) {
            // That model was released while this material held the array, which is now this material's alone.
            unspare(loose->second);
            loose_.erase(loose);
            return SlotFate::kFreed;
        }
        return SlotFate::kReleased;
    }

    // The slot arrays UnloadModel() frees: those the model holds, but not another model's; and those the model came
    // with, released and then replaced. A default material's loose array is kept spare for a material that may
    // still hold it, unless UnloadMaterial() released it already.
    std::vector<MaterialSlot*> releaseModel(const Model& model)
    {
        const std::lock_guard guard(lock_);
        std::vector<MaterialSlot*> freed;
        try {
            std::unordered_set<uint64_t> own;
            for (int i = 0; model.meshes && i < model.meshCount; i++)
                if (const auto mark = marks_.find(model.meshes[i].bufferIds); mark != marks_.end())
                    own.insert(mark->second);
            std::unordered_set<const MaterialSlot*> held;
            held.reserve(static_cast<size_t>(std::max(model.materialCount, 0)));
            for (int i = 0; model.materials && i < model.materialCount; i++) {
                MaterialSlot* slots = model.materials[i].slots;
                if (!slots || !held.insert(slots).second) continue;
                if (const auto note = notes_.find(slots); note != notes_.end()) {
                    const uint64_t id = note->second.group;
                    if (!own.contains(id) && groups_.at(id).liveMarks > 0) {
                        // Another model's: this one held it before, as a default material released since.
                        if (note->second.shadow == Loose::kReleasedByMaterial) note->second.shadow = Loose::kLive;
                        continue;
                    }
                    own.insert(id);
                    retire(slots, note->second.shadow, freed);
                    notes_.erase(note);
                } else if (const auto loose = loose_.find(slots); loose == loose_.end()) {
                    freed.push_back(slots);
                } else if (loose->second.state == Loose::kLive) {
                    if (!spare(loose->second, slots, Loose::kReleasedByModel)) loose_.erase(loose);
                } else if (loose->second.state == Loose::kReleasedByMaterial) {
                    freed.push_back(slots);
                    unspare(loose->second);
                    loose_.erase(loose);
                }
            }
            for (const uint64_t id : own) {
                for (MaterialSlot* slots : groups_.at(id).slots) {
                    const auto note = notes_.find(slots);
                    if (held.contains(slots) || note == notes_.end() || note->second.group != id) continue;
                    // One the program took out of the model unreleased is now loose; one it released is the model's.
                    if (note->second.released)
                        retire(slots, note->second.shadow, freed);
                    else
                        loose_[slots] = {Loose::kLive};
                    notes_.erase(note);
                }
                dropGroup(id);
            }
        } catch (const std::bad_alloc&) {
            // What is left unfreed leaks, which is safer than a second free.
        }
        return freed;
    }

    // Takes back a loose slot array that never left the library.
    void discard(MaterialSlot* slots)
    {
        const std::lock_guard guard(lock_);
        const auto loose = loose_.find(slots);
        if (loose == loose_.end()) return std::free(slots);
        if (loose->second.shadow == Loose::kLive) {
            loose_.erase(loose);
            return std::free(slots);
        }
        if (!keepSpare(loose->second, slots, loose->second.shadow)) loose_.erase(loose);
    }

    // A mesh released on its own no longer marks its model.
    void forgetMesh(const unsigned int* ids)
    {
        const std::lock_guard guard(lock_);
        dropMark(ids);
    }

private:
    enum class Loose { kLive, kReleasedByMaterial, kReleasedByModel };
    struct LooseNote {
        Loose state;
        size_t spareAt = 0; ///< Where in spare_, unless live.
        /// Who may still hold a live array from when it was spare: a model (kReleasedByMaterial) or a material.
        Loose shadow = Loose::kLive;
    };
    struct Note {
        uint64_t group;
        bool released = false;
        Loose shadow = Loose::kLive; ///< As for a loose array, when the model took it spare.
    };
    struct Group {
        std::vector<MaterialSlot*> slots;
        std::vector<const unsigned int*> marks;
        int liveMarks = 0;
    };

    // False with no memory to keep it, and the array then leaks, which is safer than a second free.
    bool spare(LooseNote& note, MaterialSlot* slots, Loose state)
    {
        try {
            spare_.push_back(slots);
        } catch (const std::bad_alloc&) {
            return false;
        }
        note = {state, spare_.size() - 1};
        return true;
    }

    // Frees a model's array, or keeps it spare while a holder from its time before the model may still come.
    void retire(MaterialSlot* slots, Loose shadow, std::vector<MaterialSlot*>& freed)
    {
        if (shadow == Loose::kLive) return freed.push_back(slots);
        if (!keepSpare(loose_[slots], slots, shadow)) loose_.erase(slots);
    }

    // Keeps an array spare for a holder from before it was handed out again, to whom what it holds since is nothing.
    bool keepSpare(LooseNote& note, MaterialSlot* slots, Loose state)
    {
        std::memset(slots, 0, sizeof(MaterialSlot) * kMaterialSlotCount);
        return spare(note, slots, state);
    }

    void unspare(const LooseNote& note)
    {
        MaterialSlot* last = spare_.back();
        spare_[note.spareAt] = last;
        loose_.at(last).spareAt = note.spareAt;
        spare_.pop_back();
    }

    void dropMark(const unsigned int* ids)
    {
        const auto mark = marks_.find(ids);
        if (mark == marks_.end()) return;
        if (const auto group = groups_.find(mark->second); group != groups_.end()) group->second.liveMarks--;
        marks_.erase(mark);
    }

    void dropGroup(uint64_t id)
    {
        const auto group = groups_.find(id);
        if (group == groups_.end()) return;
        for (const MaterialSlot* slots : group->second.slots)
            if (const auto note = notes_.find(slots); note != notes_.end() && note->second.group == id)
                notes_.erase(note);
        for (const unsigned int* ids : group->second.marks)
            if (const auto mark = marks_.find(ids); mark != marks_.end() && mark->second == id) marks_.erase(mark);
        groups_.erase(group);
    }

    std::mutex lock_;
    uint64_t nextGroup_ = 0;
    std::unordered_map<uint64_t, Group> groups_;
    std::unordered_map<const MaterialSlot*, Note> notes_;
    std::unordered_map<const unsigned int*, uint64_t> marks_;
    std::unordered_map<const MaterialSlot*, LooseNote> loose_;
    std::vector<MaterialSlot*> spare_;
};

// Never destroyed, so that a model may still be released while the program exits.
SlotNotes& slotNotes()
{
    static auto* const notes = new SlotNotes;
    return *notes;
}

} // namespace

MaterialSlot* newLooseSlots() { return slotNotes().takeLoose(); }

void holdModel(const Model& model)
{
    if (model.materials) slotNotes().hold(model);
}

SlotFate releaseSlots(MaterialSlot* slots) { return slotNotes().release(slots); }

std::vector<MaterialSlot*> releaseModelSlots(const Model& model) { return slotNotes().releaseModel(model); }

void discardSlots(MaterialSlot* slots)
{
    if (slots) slotNotes().discard(slots);
}

void forgetMesh(const unsigned int* bufferIds)
{
    if (bufferIds) slotNotes().forgetMesh(bufferIds);
}

} // namespace zorvik
