// What a blit without a material draws with.
@name Copy

@pass
@fragment
uniform sampler2D _MainTex;
in vec2 uv;
void main() { fragmentColor = textureLod(_MainTex, uv, 0.0); }
