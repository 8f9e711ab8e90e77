#pragma once
namespace Duskmoor {
// Registers every component type that content may name. Safe to call more than once.
void RegisterAllComponents();
// Registers the names content may give enumerations (called by RegisterAllComponents).
void RegisterEnumNames();
}  // namespace Duskmoor
