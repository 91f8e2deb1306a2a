// The light that falls on a matt surface. `lit` is 1 in the open and 0 in full shadow.
vec3 Lighting(vec3 worldNormal, float lit) {
    const vec3 FROM_SKY = vec3(0.50, 0.54, 0.62);
    const vec3 FROM_GROUND = vec3(0.48, 0.44, 0.41);
    vec3 normal = normalize(worldNormal);
    vec3 ambient = mix(FROM_GROUND, FROM_SKY, normal.y * 0.5 + 0.5);
    return ambient + LightColor * (max(dot(normal, LightDirection), 0.0) * lit);
}
