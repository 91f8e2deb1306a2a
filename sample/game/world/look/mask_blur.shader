@name World/MaskBlur

// The blur runs over the same mask in every frame, and would soon wash it out. So it leaves red as it was rendered,
// and writes a blurred copy of that into green.
uniform sampler2D _MainTex;
uniform float _BlurSize;

// The texel's own red and green, and their averages along a direction.
vec4 Blur(vec2 place, vec2 direction) {
    vec2 stride = direction * _BlurSize / TargetSize;
    vec2 own = texture(_MainTex, place).rg;
    vec2 near = texture(_MainTex, place - stride * 0.75).rg + texture(_MainTex, place + stride * 0.75).rg;
    vec2 far = texture(_MainTex, place - stride * 1.75).rg + texture(_MainTex, place + stride * 1.75).rg;
    return vec4(own, own * 0.12 + near * 0.25 + far * 0.19);
}

@pass
@fragment
in vec2 uv;
void main() { fragmentColor = vec4(Blur(uv, vec2(1.0, 0.0)).xz, 0.0, 1.0); }

@pass
@fragment
in vec2 uv;
void main() { fragmentColor = vec4(Blur(uv, vec2(0.0, 1.0)).xw, 0.0, 1.0); }
