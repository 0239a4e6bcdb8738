// The reader of a record tree in memory; subclasses take their own form of data and give the root.
#pragma once

#include <vector>

#include "Tavik/IDeserializator.h"
#include "Tavik/SerializatorFrame.h"

namespace Tavik {

class CommonDeserializator : public IDeserializator {
public:
    // Not ready, no data, an empty stack.
    CommonDeserializator() = default;

    bool ready() const override { return ready_; }
    // An Error: a subclass takes the data.
    void deserializeData(const runtime::Value& data) override;

    std::optional<std::string> readString(const std::string& name) const override;
    std::int32_t readInt(const std::string& name) const override;
    std::uint32_t readUInt(const std::string& name) const override;
    double readNumber(const std::string& name) const override;
    bool readBoolean(const std::string& name) const override;
    runtime::Value readDictionary(const std::string& name) const override;
    runtime::Value readArray(const std::string& name) const override;

    // A FormatError when the value under name is not a record (a list).
    void pushObject(const std::string& name) override;
    void popObject() override;
    void pushArray(const std::string& name) override;
    void popArray() override;
    // Errors: maps are not read.
    void pushMap(const std::string& name) override;
    void popMap() override;

    std::uint32_t getCurrentLength() const override;
    bool exists(const std::string& name) const override;
    // An Error when not ready; otherwise empties the stack.
    void reset() override;

protected:
    // Makes data the root: a record frame on it, and ready. A FormatError when it is not a record.
    void setRoot(const runtime::Value& root);
    void pushFrame(runtime::Value data, std::string context);

private:
    // The value under name in the top frame; none when absent.
    runtime::Value take(const std::string& name) const;
    const SerializatorFrame& top() const;
    void popFrame();

    std::vector<SerializatorFrame> frames_;
    bool ready_ = false;
};

}  // namespace Tavik
