// Every engine component type, by the name scene files use.
#include "platform/ads/banner_inset.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/register_platform.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/hinge_joint2d.h"
#include "platform/physics2d/kinematic_motion2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/physics2d/target_joint2d.h"
#include "platform/physics3d/ball_socket_joint3d.h"
#include "platform/physics3d/rigidbody3d.h"
#include "platform/physics3d/box_collider3d.h"
#include "platform/physics3d/sphere_collider3d.h"
#include "platform/render/camera_component.h"
#include "platform/render/line_fade.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/shape_renderer.h"
#include "platform/resources/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace ideora {

// Fills the registry the caller passes in. The EngineRoot constructor takes its registry by const
// reference and its body registers nothing, so these types have to be added by whoever holds the
// registry in writable form.
void RegisterPlatformComponents(ComponentRegistry& registry) {
  // Each Add returns something the next Add can be called on, so the list is one statement. Being
  // listed does not get a type drawn by SceneRenderer: its FindItems picks out ShapeRenderer,
  // LineRenderer, SpriteRenderer and ParticleEmitter by dynamic_cast and passes over other types.
  registry.Add<Rigidbody2D>()
      .Add<CircleCollider2D>()
      .Add<BoxCollider2D>()
      .Add<PolygonCollider2D>()
      .Add<TargetJoint2D>()
      .Add<HingeJoint2D>()
      .Add<KinematicMotion2D>()
      .Add<Rigidbody3D>()
      .Add<SphereCollider3D>()
      .Add<BoxCollider3D>()
      .Add<BallSocketJoint3D>()
      .Add<Camera>()
      .Add<LineRenderer>()
      .Add<LineFade>()
      .Add<ShapeRenderer>()
      .Add<AudioSource>()
      .Add<SpriteRenderer>()
      .Add<ParticleEmitter>()
      .Add<Canvas>()
      .Add<RectTransform>()
      .Add<Text>()
      .Add<Image>()
      .Add<Button>()
      .Add<Toggle>()
      .Add<BannerInset>();
}

}  // namespace ideora
