/*
 * Builds a skin from YAML text in two steps: the parsed mapping is loaded into a reader, then a
 * freshly made skin, still holding its defaults, takes its attributes from that reader.
 */
#include "zorvi/model/Skin.h"

#include "Tavik/ObjectDeserializator.h"
#include "runtime/data/YamlReader.h"

namespace zorvi::model {

std::shared_ptr<Skin> Skin::fromFile(std::string_view text, std::string_view sourceName) {
    Tavik::ObjectDeserializator reader;
    reader.deserializeData(runtime::Value(runtime::YamlReader::readMapping(text, sourceName)));
    auto skin = std::make_shared<Skin>();
    skin->deserialize(reader);
    return skin;
}

}  // namespace zorvi::model
