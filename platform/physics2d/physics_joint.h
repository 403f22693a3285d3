#pragma once
// A joint component whose Box2D joint can only exist once its body does; the
// world asks each one before every step to make sure it is there.
namespace ideora {

class PhysicsJoint {
 public:
  virtual void EnsureJoint() = 0;

 protected:
  ~PhysicsJoint() = default;
};

}  // namespace ideora
