#pragma once
namespace Duskmoor {
// Registers every component type that content may name. Safe to call more than once.
void RegisterAllComponents();
}  // namespace Duskmoor
