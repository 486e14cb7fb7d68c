#pragma once

// The renderer's GLSL programs, as pairs of vertex and fragment sources: lit meshes with shadows and fog, the depth
// pass for the shadow map, the sky, and flat textured triangles for lines, the world's text and the interface.

namespace engine::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kFlatVertex;
extern const char* const kFlatFragment;

}  // namespace engine::shaders
