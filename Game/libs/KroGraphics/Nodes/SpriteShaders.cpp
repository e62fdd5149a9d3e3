#include "KroGraphics/Nodes/SpriteShaders.h"

namespace kro::Graphics {

// Grey is linear in the channels, so premultiplied texels need no care.
const char* const kGrayFragmentShader = R"glsl(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;

void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(vec3(dot(texel.rgb, vec3(0.299, 0.587, 0.114))), texel.a);
}
)glsl";

// The shift is defined on whole numbers from 0 to 255. Their products outgrow the integers that GLSL ES promises, so
// they are carried in floats, and `quot` divides as integers do.
const char* const kHslFragmentShader = R"glsl(
precision highp float;
uniform sampler2D u_texture;
uniform ivec3 v_hslColor;
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;

// The added half keeps an exact quotient from rounding down. Every divisor is positive.
vec3 quot(vec3 a, float b) { return sign(a) * floor((abs(a) + 0.5) / b); }
float quot(float a, float b) { return sign(a) * floor((abs(a) + 0.5) / b); }

vec3 brighten(vec3 rgb, float amount) {
    vec3 room = amount > 0.0 ? 255.0 - rgb : rgb;
    return clamp(rgb + quot(room * amount, 255.0), 0.0, 255.0);
}

float hueOf(vec3 rgb, float high, float delta) {
    if (high == rgb.r) return quot((rgb.g - rgb.b) * 60.0, delta);
    if (high == rgb.g) return quot((rgb.b - rgb.r) * 60.0, delta) + 120.0;
    return quot((rgb.r - rgb.g) * 60.0, delta) + 240.0;
}

vec3 withHue(float hue, float high, float low, float saturation, float lightness) {
    hue -= 360.0 * floor((hue + 0.5) / 360.0);
    float sector = quot(hue, 60.0);
    float along = hue - sector * 60.0;
    if (mod(sector, 2.0) > 0.5) along = 60.0 - along;
    along = quot(along * 255.0 + 30.0, 60.0);

    float middle = along - quot((along - 128.0) * (255.0 - saturation), 255.0);
    float lum = lightness - 128.0;
    middle += lum > 0.0 ? quot((255.0 - middle) * lum + 64.0, 128.0) : quot(middle * lum, 128.0);
    middle = clamp(middle, 0.0, 255.0);

    if (sector < 0.5) return vec3(high, middle, low);
    if (sector < 1.5) return vec3(middle, high, low);
    if (sector < 2.5) return vec3(low, high, middle);
    if (sector < 3.5) return vec3(low, middle, high);
    if (sector < 4.5) return vec3(middle, low, high);
    return vec3(high, low, middle);
}

vec3 shiftHueAndSaturation(vec3 rgb, float turn, float boost) {
    float high = max(rgb.r, max(rgb.g, rgb.b));
    float low = min(rgb.r, min(rgb.g, rgb.b));
    float delta = high - low;
    if (delta == 0.0) return rgb;

    float sum = high + low;
    float lightness = quot(sum, 2.0);
    float saturation = quot(delta * 255.0, lightness < 128.0 ? sum : 510.0 - sum);
    if (turn != 0.0) rgb = withHue(hueOf(rgb, high, delta) + turn, high, low, saturation, lightness);
    if (boost > 0.0) boost = quot(65025.0, boost + saturation >= 255.0 ? saturation : 255.0 - boost) - 255.0;
    return clamp(rgb + quot((rgb - lightness) * boost, 255.0), 0.0, 255.0);
}

void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    vec3 rgb = floor(min(texel.rgb / max(texel.a, 0.001), 1.0) * 255.0 + 0.5);
    vec3 shift = vec3(v_hslColor);
    float boost = quot(shift.y * 255.0, 100.0);
    float brightness = quot(shift.z * 255.0, 100.0);

    if (boost > 0.0) rgb = brighten(rgb, brightness);
    rgb = shiftHueAndSaturation(rgb, shift.x, boost);
    if (boost <= 0.0) rgb = brighten(rgb, brightness);
    gl_FragColor = vec4(rgb / 255.0 * texel.a, texel.a);
}
)glsl";

}  // namespace kro::Graphics
