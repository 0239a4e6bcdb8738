#include "runtime/assets/AssetManifest.h"

#include <algorithm>
#include <filesystem>

#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/core/Errors.h"
#include "runtime/net/ImageDecoder.h"

namespace runtime {

AssetManifest::AssetManifest(std::vector<Member> members, FileSource source)
    : members_(std::move(members)), source_(std::move(source)), movieClasses_(members_.size()) {
    if (!source_) source_ = [](const std::string& file) { return EmbeddedFiles::bytes(file); };
}

const AssetManifest::Member* AssetManifest::find(const std::string& name) const {
    auto found = std::find_if(members_.begin(), members_.end(), [&](const Member& member) { return member.name == name; });
    return found == members_.end() ? nullptr : &*found;
}

Value AssetManifest::instantiate(const Member& member) const {
    switch (member.kind) {
    case AssetKind::Movie:
        return Value(movieClass(member)->instantiateContainer());
    case AssetKind::Bitmap:
        return Value(ImageDecoder::decode(*bytes(member)));
    case AssetKind::Sound:
    case AssetKind::ByteArray:
        break;
    }
    return Value(bytes(member));
}

EmbeddedMovieClassPtr AssetManifest::movieClass(const Member& member) const {
    if (member.kind != AssetKind::Movie) throw ArgumentError("Asset " + member.name + " is not a movie.");
    auto found = std::find_if(members_.begin(), members_.end(), [&](const Member& each) { return each.name == member.name; });
    if (found == members_.end()) throw ArgumentError("Asset " + member.name + " is not a member of this manifest.");
    const auto index = static_cast<std::size_t>(found - members_.begin());
    if (!movieClasses_[index]) {
        movieClasses_[index] = std::make_shared<EmbeddedMovieClass>(member.name, std::filesystem::path(member.file).filename().string(),
                                                                    bytes(member));
    }
    return movieClasses_[index];
}

ByteArrayPtr AssetManifest::bytes(const Member& member) const { return source_(member.file); }

}  // namespace runtime
