/*
 * Translates between module kinds or sizes and the catalogue tree's item texts, so the dialog can
 * turn a clicked item back into a kind and a size. The reverse lookups compare against the same
 * formatting functions, so the texts and the lookups cannot drift apart.
 */
#include "mapping/ModuleCatalogue.h"

#include <algorithm>

#include "res/MappingText.h"

std::string CatalogueKindText(ModuleKind kind) {
    switch (kind) {
        case ModuleInputOutput:
            return "input+output";
        case ModuleInput:
            return "input";
        case ModuleOutput:
            return "output";
        default:
            return {};
    }
}

std::string CatalogueSizeText(int size) {
    return std::to_string(size) + "byte";
}

ModuleKind CatalogueKind(std::string_view parentText) {
    for (ModuleKind kind : kCatalogueKinds)
        if (parentText == CatalogueKindText(kind)) return kind;
    return ModuleNone;
}

int CatalogueSize(std::string_view itemText) {
    auto it = std::find_if(kCatalogueSizes.begin(), kCatalogueSizes.end(),
                           [&](int size) { return itemText == CatalogueSizeText(size); });
    return it == kCatalogueSizes.end() ? 0 : *it;
}

int CatalogueHintId(std::string_view itemText, std::string_view parentText) {
    auto either = [&](ModuleKind kind) {
        const std::string text = CatalogueKindText(kind);
        return itemText == text || parentText == text;
    };
    // Input is tested first, then output, then input+output. Because whole strings are compared,
    // "input" never matches "input+output".
    if (either(ModuleInput)) return MappingText::InputBlock;
    if (either(ModuleOutput)) return MappingText::OutputBlock;
    if (either(ModuleInputOutput)) return MappingText::InputOutputBlock;
    return 0;
}
