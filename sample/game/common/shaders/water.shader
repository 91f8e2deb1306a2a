// A river, with u along it in world units and v across it from 0 to 1.
@name Sample/Water

@pass
@fragment
in vec2 uv;
void main() {
    const vec3 DEEP = vec3(0.20, 0.50, 0.72);
    const vec3 SHALLOW = vec3(0.42, 0.74, 0.82);
    float nearBank = abs(uv.y * 2.0 - 1.0);
    float drift = uv.x - Time * 1.2;
    float ripple = sin(uv.y * 34.0 + 1.6 * sin(drift * 0.7)) * sin(drift * 0.9 + uv.y * 11.0);
    float foam = smoothstep(0.86, 0.96, ripple) * 0.45 + smoothstep(0.9, 0.98, nearBank) * 0.7;
    fragmentColor = vec4(mix(mix(DEEP, SHALLOW, nearBank * nearBank), vec3(0.92, 0.97, 1.0), foam), 1.0);
}
