// The program's table of embedded assets: members in a fixed order, each with its name, its kind and its
// file, from which the asset catalogue makes one instance of each. It stands in for reflection over a
// class's static members: adding an asset is adding its file and one line to the game's table.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/core/ByteArray.h"
#include "runtime/core/Value.h"
#include "runtime/movie/EmbeddedMovieClass.h"

namespace runtime {

enum class AssetKind { Movie, Sound, Bitmap, ByteArray };

struct AssetManifestMember {
    std::string name;
    AssetKind kind;
    // The path under assets/ ("movies/Scene1.svg"), or whatever the manifest's file source reads.
    std::string file;
};

class AssetManifest {
public:
    using Member = AssetManifestMember;
    // The bytes of a file; a ReferenceError when there is none.
    using FileSource = std::function<ByteArrayPtr(const std::string& file)>;

    // The files come from the program's embedded files unless another source is given (tests, tools).
    AssetManifest(std::vector<Member> members, FileSource source = {});

    const std::vector<Member>& members() const { return members_; }
    // Null when no member has that name.
    const Member* find(const std::string& name) const;

    // A new instance of the member: the bytes of a sound (Ogg Vorbis) or of a byte array, a decoded
    // bitmap (BitmapData), or an embedded movie's container with its loader already loading.
    Value instantiate(const Member& member) const;
    // The class of a movie member, the same object every time; an ArgumentError for other kinds.
    EmbeddedMovieClassPtr movieClass(const Member& member) const;
    // A new copy of the member's file.
    ByteArrayPtr bytes(const Member& member) const;

private:
    std::vector<Member> members_;
    FileSource source_;
    mutable std::vector<EmbeddedMovieClassPtr> movieClasses_;
};

}  // namespace runtime
