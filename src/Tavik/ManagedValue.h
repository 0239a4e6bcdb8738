// A managed object boxing one untyped value, with the platform's conversions of it.
//
// Follows the state-class pattern by hand: one attribute "value" of type "*", no DirectUnsafe setter.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tavik/ManagedObject.h"

namespace Tavik {

class ManagedValue : public ManagedObject {
public:
    static inline const std::string ATTRIBUTE_VALUE = "value";
    static inline const std::vector<std::string> ATTRIBUTES{"value"};
    static inline const std::vector<std::string> ATTRIBUTE_TYPES{"*"};

    // Stores the value without an event.
    explicit ManagedValue(runtime::Value value = {});

    const runtime::Value& value() const { return value_; }
    // Stores and sends "value", also when the value is unchanged.
    void value(runtime::Value value);

    // False for none, false, 0, NaN and the empty text; true otherwise (the text "false" too).
    bool booleanValue() const { return value_.toBoolean(); }
    // Numbers cut towards zero and wrapped, true 1, texts read as numbers (0 when none is there).
    std::int32_t intValue() const { return value_.toInt32(); }
    std::uint32_t uintValue() const { return value_.toUInt32(); }
    // A text that is no number, and anything that is not a scalar, gives NaN.
    double numberValue() const { return value_.toNumber(); }
    // "null" for none, "true"/"false", numbers in shortest decimal form, texts as they are.
    std::string stringValue() const { return value_.toText(); }

    std::string className() const override { return "ManagedValue"; }

protected:
    bool readAttribute(std::string_view name, runtime::Value& value) const override;
    bool writeAttribute(std::string_view name, const runtime::Value& value) override;

private:
    runtime::Value value_;
};

using ManagedValuePtr = std::shared_ptr<ManagedValue>;

}  // namespace Tavik
