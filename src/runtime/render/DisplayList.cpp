#include "runtime/render/DisplayList.h"

#include <algorithm>
#include <functional>

namespace runtime {

namespace {

using Entry = DisplayList::Entry;

bool sameContent(const DisplayObject::ContentKey& first, const DisplayObject::ContentKey& second) {
    return first.owner == second.owner && first.version == second.version && first.part == second.part;
}

// Opaque boxes smaller than this cover too little to pay for the pieces they cut what is beneath into.
constexpr long long MIN_COVER_AREA = 32 * 32;

// Whether an entry counts as covering the pixels of its opaque box.
bool covers(const Entry& entry) {
    return entry.kind == Entry::Kind::Content && entry.group == nullptr && !entry.add && entry.alpha >= 1 &&
           entry.opaque.area() >= MIN_COVER_AREA;
}

// The positions, in the sequence, of a longest run of rising values.
std::vector<bool> longestRise(const std::vector<std::size_t>& values) {
    std::vector<std::size_t> tails;  // positions of the last value of the best run of each length
    std::vector<std::size_t> previous(values.size());
    for (std::size_t at = 0; at < values.size(); ++at) {
        auto place = std::lower_bound(tails.begin(), tails.end(), values[at],
                                      [&](std::size_t tail, std::size_t value) { return values[tail] < value; });
        previous[at] = place == tails.begin() ? values.size() : *(place - 1);
        if (place == tails.end()) {
            tails.push_back(at);
        } else {
            *place = at;
        }
    }
    std::vector<bool> inRun(values.size(), false);
    for (std::size_t at = tails.empty() ? values.size() : tails.back(); at < values.size(); at = previous[at]) inRun[at] = true;
    return inRun;
}

}  // namespace

bool DisplayList::Entry::paintsAsBefore(const Entry& other) const {
    // A stand-in is shown while its transform changes, from whichever raster there is.
    if (path == Path::StandIn || other.path == Path::StandIn) return false;
    const bool same = kind == other.kind && add == other.add && object == other.object && group == other.group && alpha == other.alpha;
    // A group's bounds and place follow its members, which tell their own changes.
    if (kind == Kind::GroupBegin || kind == Kind::GroupEnd) return same;
    return same && path == other.path && world == other.world && sameContent(content, other.content) && color == other.color &&
           area == other.area;
}

std::size_t DisplayList::add(Entry entry) {
    entries_.push_back(std::move(entry));
    return entries_.size() - 1;
}

const DisplayList::Entry* DisplayList::contentOf(const DisplayObject& object) const {
    auto found = index_.find({&object, Entry::Kind::Content});
    return found == index_.end() ? nullptr : &entries_[found->second];
}

void DisplayList::finish() {
    standIns_ = std::any_of(entries_.begin(), entries_.end(), [](const Entry& entry) { return entry.path == Entry::Path::StandIn; });
    index_.clear();
    index_.reserve(entries_.size());
    for (std::size_t at = 0; at < entries_.size(); ++at) index_.emplace(Key{entries_[at].object, entries_[at].kind}, at);
}

void DisplayList::hideCovered() {
    // Largest first: the few that cover much leave few boxes to paint.
    std::vector<PixelBox> covering;
    auto decide = [&](Entry& entry) {
        Region showing(entry.area);
        for (const PixelBox& cover : covering) {
            if (showing.isEmpty()) break;
            // One that would cut what shows into too many pieces is left out: more is painted, never less.
            showing.subtract(cover);
        }
        entry.hidden = showing.isEmpty();
        entry.showing.clear();
        if (!entry.hidden && !(showing.boxes().size() == 1 && showing.boxes()[0] == entry.area)) entry.showing = showing.boxes();
    };
    for (std::size_t at = entries_.size(); at-- > 0;) {
        Entry& entry = entries_[at];
        if (entry.group != nullptr || entry.kind == Entry::Kind::GroupBegin) continue;
        // A group on the frame shows where its bounds are not covered; its members with it.
        decide(entry.kind == Entry::Kind::GroupEnd ? entries_[entry.partner] : entry);
        if (!covers(entry)) continue;
        auto larger = [](const PixelBox& first, const PixelBox& second) { return first.area() > second.area(); };
        covering.insert(std::upper_bound(covering.begin(), covering.end(), entry.opaque, larger), entry.opaque);
    }
    const Entry* outermost = nullptr;
    for (Entry& entry : entries_) {
        if (entry.kind == Entry::Kind::GroupBegin && entry.group == nullptr) outermost = &entry;
        if (entry.group != nullptr && outermost != nullptr) entry.hidden = outermost->hidden;
        if (entry.kind == Entry::Kind::GroupEnd && entry.group == nullptr) {
            entry.hidden = outermost != nullptr && outermost->hidden;
            outermost = nullptr;
        }
    }
}

Region DisplayList::changesSince(const DisplayList& before) const {
    Region changed;
    auto changedAt = [&](const Entry& entry) {
        if (!entry.hidden) changed.add(entry.area);
    };
    std::vector<bool> kept(before.entries_.size(), false);
    // The entries painted as before, in this list's order, with their places in the list before.
    std::vector<std::size_t> places;
    std::vector<std::size_t> keptEntries;
    for (std::size_t at = 0; at < entries_.size(); ++at) {
        const Entry& entry = entries_[at];
        auto found = before.index_.find({entry.object, entry.kind});
        if (found == before.index_.end()) {
            changedAt(entry);
            continue;
        }
        const Entry& old = before.entries_[found->second];
        kept[found->second] = true;
        if (old.paintsAsBefore(entry)) {
            places.push_back(found->second);
            keptEntries.push_back(at);
        } else {
            changedAt(old);
            changedAt(entry);
        }
    }
    for (std::size_t at = 0; at < before.entries_.size(); ++at) {
        if (!kept[at]) changedAt(before.entries_[at]);
    }
    // Those that moved past others in the painting order.
    const std::vector<bool> inOrder = longestRise(places);
    for (std::size_t at = 0; at < places.size(); ++at) {
        if (inOrder[at]) continue;
        changedAt(before.entries_[places[at]]);
        changedAt(entries_[keptEntries[at]]);
    }
    return changed;
}

void DisplayList::releaseRasters() {
    for (Entry& entry : entries_) entry.raster = {};
}

std::size_t DisplayList::KeyHash::operator()(const Key& key) const {
    return std::hash<const void*>()(key.object) * 31 + static_cast<std::size_t>(key.kind);
}

}  // namespace runtime
