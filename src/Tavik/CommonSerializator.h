// The writer of a record tree in memory; subclasses turn the finished tree into their own form.
#pragma once

#include <vector>

#include "Tavik/ISerializator.h"
#include "Tavik/SerializatorFrame.h"

namespace Tavik {

class CommonSerializator : public ISerializator {
public:
    // The stack starts with one frame: an empty root record.
    CommonSerializator();

    void writeString(const std::string& name, const std::optional<std::string>& value) override;
    void writeInt(const std::string& name, std::int32_t value) override;
    void writeUInt(const std::string& name, std::uint32_t value) override;
    void writeNumber(const std::string& name, double value) override;
    void writeBoolean(const std::string& name, bool value) override;
    void writeDictionary(const std::string& name, const runtime::Value& value) override;
    void writeArray(const std::string& name, const runtime::Value& value) override;

    void pushObject(const std::string& name) override;
    void popObject() override;
    void pushArray(const std::string& name) override;
    void popArray() override;
    // Maps are not written: both only leave a trace line.
    void pushMap(const std::string& name) override;
    void popMap() override;

    // An Error: a subclass gives the tree its form.
    runtime::Value serializeData() override;

protected:
    // The data of the top frame: the root record once every push has been popped.
    const runtime::Value& topData() const { return frames_.back().data; }
    void pushFrame(runtime::Value data, std::string context);

private:
    void put(const std::string& name, runtime::Value value);
    void popFrame();

    std::vector<SerializatorFrame> frames_;
};

}  // namespace Tavik
