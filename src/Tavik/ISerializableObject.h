// What can write itself into a serializator and read itself back from a deserializator.
#pragma once

namespace Tavik {

class ISerializator;
class IDeserializator;

class ISerializableObject {
public:
    virtual ~ISerializableObject() = default;
    virtual void serialize(ISerializator& serializator) = 0;
    virtual void deserialize(IDeserializator& deserializator) = 0;
};

}  // namespace Tavik
