// Open water, with crests that come and go.
@name Sample/Sea

@pass
@vertex
out vec2 place;
void main() {
    place = WorldPosition(vertexPosition).xz;
    gl_Position = ClipPosition(vertexPosition);
}

@fragment
in vec2 place;
void main() {
    const vec3 DEEP = vec3(0.22, 0.56, 0.76);
    float swell = sin(place.y * 1.5 + Time * 0.9 + 1.4 * sin(place.x * 0.55));
    float crest = smoothstep(0.9, 0.98, swell * sin(place.x * 0.37 + place.y * 0.61 - Time * 0.4));
    fragmentColor = vec4(mix(DEEP + swell * 0.008, vec3(0.92, 0.97, 1.0), crest * 0.4), 1.0);
}
