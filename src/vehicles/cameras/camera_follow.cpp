/*
 * Start must run before the first LateUpdate, or the zero offset puts the camera on the player
 * itself.
 */
#include "vehicles/cameras/camera_follow.hpp"

#include "platform/core/game_object.hpp"

namespace tricircuit {

void CameraFollow::Start() {
    if (player) offset = transform().position() - player->transform.position();
}

void CameraFollow::LateUpdate() {
    if (player) transform().SetPosition(player->transform.position() + offset);
}

}  // namespace tricircuit
