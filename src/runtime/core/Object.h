// Base of every object a Value can refer to: managed objects, display objects, dispatchers.
#pragma once

#include <memory>
#include <string>

namespace runtime {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // The object's text form, as joined into messages and lists: "[object ClassName]" unless a class says otherwise.
    virtual std::string toString() const;

    // The unqualified class name used by toString.
    virtual std::string className() const { return "Object"; }
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace runtime
