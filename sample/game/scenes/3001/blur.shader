// For ScreenBlurEffect: five taps across in pass 0, and five up and down in pass 1.
@name Sample/Blur

uniform sampler2D _MainTex;
uniform float _BlurSize;

vec4 Blurred(vec2 uv, vec2 direction) {
    vec2 tap = direction * _BlurSize * 0.35 / TargetSize;
    return 0.375 * texture(_MainTex, uv) + 0.25 * (texture(_MainTex, uv - tap) + texture(_MainTex, uv + tap)) +
           0.0625 * (texture(_MainTex, uv - 2.0 * tap) + texture(_MainTex, uv + 2.0 * tap));
}

@pass
@fragment
in vec2 uv;
void main() { fragmentColor = Blurred(uv, vec2(1.0, 0.0)); }

@pass
@fragment
in vec2 uv;
void main() { fragmentColor = Blurred(uv, vec2(0.0, 1.0)); }
