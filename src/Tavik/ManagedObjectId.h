// The identifier of a managed object: "id" and a decimal counter from its context, or "none" for no object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Tavik/ManagedObject.h"

namespace Tavik {

class ManagedObjectId : public ManagedObject {
public:
    explicit ManagedObjectId(std::string objectId = "none") : objectId_(std::move(objectId)) {}

    // The one shared identifier "none".
    static const std::shared_ptr<ManagedObjectId> UNDEFINED;

    const std::string& objectId() const { return objectId_; }
    // The number after "id" (0 when there is none, fraction cut); -1 and a trace line for a text without "id".
    std::int32_t extractIndex() const;
    // True unless the text is "none" or empty.
    bool isConcrete() const;
    // The texts are equal; two equal identifiers are still two objects.
    bool equals(const ManagedObjectId& other) const { return objectId_ == other.objectId_; }

    std::string className() const override { return "ManagedObjectId"; }

private:
    std::string objectId_;
};

inline const std::shared_ptr<ManagedObjectId> ManagedObjectId::UNDEFINED = std::make_shared<ManagedObjectId>();

using ManagedObjectIdPtr = std::shared_ptr<ManagedObjectId>;

}  // namespace Tavik
