uniform sampler2D _CameraDepthTexture;

// The point of the world that the camera saw at a place in its picture.
vec3 ScenePosition(vec2 uv) {
    vec3 clip = vec3(uv, textureLod(_CameraDepthTexture, uv, 0.0).r) * 2.0 - 1.0;
    vec4 world = InverseViewProjection * vec4(clip, 1.0);
    return world.xyz / world.w;
}

// How far that point lies in front of the camera.
float SceneDepth(vec2 uv) { return -(WorldToCamera * vec4(ScenePosition(uv), 1.0)).z; }
