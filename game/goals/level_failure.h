#pragma once
// How a level of the line kind fails, the same whoever decides it (a fail
// boundary or the line controller's timer): fail sound, unlock offer, fail
// panel, level over, and the protagonist "Mouse" stopped where it is.
namespace ideora {

class Engine;
class GameObject;

void FailLevel(Engine& engine, GameObject* failPanel);

}  // namespace ideora
