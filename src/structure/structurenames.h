#pragma once

// objectNames of the structuring commands: menu files address them, so they never change.
namespace StructureNames {

constexpr char kStructureByRules[] = "Strukturieren1";
constexpr char kStructurePascal[] = "Pascalautoindent1";
constexpr char kSpaceOutPascalOperators[] = "Operatoreninleerzeicheneinbetten1";
constexpr char kIndentBraces[] = "Autoindent";
constexpr char kBracesOnOwnLines[] = "Klammernexpand";
constexpr char kFormatCOperators[] = "Formatiereoperatoren1";
constexpr char kStructureAssembler[] = "Asmstrukturieren1";
constexpr char kCountCodeLines[] = "LinesOfCodeCounter";

// The window's rule set for indentation on Enter
constexpr char kRuleSet[] = "StrukterSet";

} // namespace StructureNames
