#pragma once
// Reads described records from JSON. Missing keys keep the record's code defaults; every
// problem (wrong value type, unknown field, unparsable reference) is reported at its JSON
// pointer and reading goes on, so one run shows all problems of a file.
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/data/content_problem.h"
#include "engine/data/describe.h"

namespace Engine::Data {

// Reads the record's fields from a JSON object at `pointer`. Keys in `reserved` belong to the
// caller and are not reported as unknown. A record that is a DataAsset also reads "name".
void ReadFields(const nlohmann::json& object, RecordAccess& record, const std::string& pointer, const ReadContext& context,
                std::span<const std::string_view> reserved = {});

template <class T>
void ReadFields(const nlohmann::json& object, T& record, const std::string& pointer, const ReadContext& context,
                std::span<const std::string_view> reserved = {}) {
  Detail::RecordOf<T> access(record);
  ReadFields(object, static_cast<RecordAccess&>(access), pointer, context, reserved);
}

// Parses JSON text. A syntax error is reported with its line and column and gives nullopt.
std::optional<nlohmann::json> ParseJson(std::string_view text, const ReadContext& context);

// Reads a reference from its content form: "GUID", "GUID[sub]" or "GUID:sub"; null or "" is no
// reference. Returns nullopt when the text is not one of these.
std::optional<AssetReference> ParseReferenceText(std::string_view text);

}  // namespace Engine::Data
