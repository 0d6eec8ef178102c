// Helpers shared by every QML file; imported as Common (a few files use Tools).
.import Defines 1.0 as Defs
.import tools 1.0 as Shared

// Creates an object of the QML file on container; null (with a log line) when the file
// cannot be built at once.
function load_dinamic_obj(file, container, params) {
    var component = Qt.createComponent(file)
    if (component.status === 1) { // Component.Ready
        if (params !== undefined)
            return component.createObject(container, params)
        return component.createObject(container)
    }
    console.warn(file + " construction failed!  ->  " + component.errorString())
    return null
}

// Compiled once and kept: building QML from text costs a compilation at every call, and
// menus call these helpers many times while the window builds.
var timerComponent = null
var textMetrics = null

function delayTimer() {
    if (timerComponent === null)
        timerComponent = Qt.createQmlObject("import QtQuick; Component { Timer {} }", Qt.application)
    return timerComponent
}

// Runs fnc once after delay ms on a timer that is destroyed afterwards.
function runDelayed(delay, fnc, container) {
    // Without a container the timer hangs on the importing component's parent.
    var owner = container !== undefined ? container : parent
    var timer = delayTimer().createObject(owner)
    timer.interval = delay
    timer.repeat = false
    timer.triggered.connect(function () {
        fnc()
        timer.destroy()
    })
    timer.start()
    return timer
}

function intListToString(list, offset) {
    if (list === undefined || list === null || list.length === 0)
        return ""
    var add = offset !== undefined ? offset : 0
    var out = []
    for (var i = 0; i < list.length; ++i)
        out.push(Number(list[i]) + add)
    return out.join(",")
}

// Whether `item` is `ancestor` or lies inside it (the window's overlay, for the focus of an
// open popup).
function isWithin(item, ancestor) {
    return isWithinOne(item, function (it) { return it === ancestor })
}

// Whether `item` or one of its parents is one for which accept(it) holds.
function isWithinOne(item, accept) {
    for (; item; item = item.parent) {
        if (accept(item))
            return true
    }
    return false
}

// Android document URLs carry the path separators encoded.
function normalizeUrl(url) {
    var text = url.toString()
    if (text.indexOf("content://") !== -1)
        text = text.replace("%3A", "/").replace("%2F", "/")
    return text
}

// The last segment of a URL as the file is named: a file URL's segment is decoded ("%25" is
// a "%" of the name); anything else (a bare name) is the name already.
function lastSegment(url) {
    var text = normalizeUrl(url === undefined || url === null ? "" : url)
    var name = text.substring(text.lastIndexOf("/") + 1)
    if (text.indexOf("file:") !== 0)
        return name
    try {
        return decodeURIComponent(name)
    } catch (e) {
        return name
    }
}

function getFilename(url, ext) {
    var name = lastSegment(url)
    if (ext === true)
        return name
    var dot = name.lastIndexOf(".")
    return dot >= 0 ? name.substring(0, dot) : name
}

function isObject(object) {
    return object !== null && typeof object === "object"
}

function isEqual(object1, object2) {
    if (!isObject(object1) || !isObject(object2))
        return object1 === object2
    var keys1 = Object.keys(object1)
    var keys2 = Object.keys(object2)
    if (keys1.length !== keys2.length)
        return false
    for (var i = 0; i < keys1.length; ++i) {
        var key = keys1[i]
        var a = object1[key]
        var b = object2[key]
        if (isObject(a) && isObject(b)) {
            if (!isEqual(a, b))
                return false
        } else if (a !== b) {
            return false
        }
    }
    return true
}

function getValueFromPath(obj, path) {
    var keys = path.split(".")
    var current = obj
    for (var i = 0; i < keys.length; ++i) {
        if (!isObject(current) || !(keys[i] in current))
            return undefined
        current = current[keys[i]]
    }
    return current
}

function setValueFromPath(obj, path, value) {
    var keys = path.split(".")
    var current = obj
    for (var i = 0; i < keys.length - 1; ++i) {
        if (!isObject(current) || !(keys[i] in current))
            return false
        if (isObject(current[keys[i]]))
            current = current[keys[i]]
    }
    var last = keys[keys.length - 1]
    if (!isObject(current) || !(last in current))
        return false
    current[last] = value
    return true
}

// Every non-empty value stored under key in an array of objects and, depth first, in
// their nested values.
function getValuesByKey(obj, key) {
    var out = []
    function walk(value) {
        if (Array.isArray(value)) {
            for (var i = 0; i < value.length; ++i)
                walk(value[i])
        } else if (isObject(value)) {
            var keys = Object.keys(value)
            for (var k = 0; k < keys.length; ++k) {
                var child = value[keys[k]]
                if (keys[k] === key && child !== "" && !isObject(child))
                    out.push(child)
                else if (isObject(child))
                    walk(child)
            }
        }
    }
    walk(obj)
    return out
}

// Appends the row of each ancestor of index, nearest first.
function depth(index, path) {
    var parent = index.parent
    while (parent !== undefined && parent !== null && parent.valid) {
        path.push(parent.row)
        parent = parent.parent
    }
    return path
}

function entityToSrc(entity, brackets) {
    var parts = [entity.type]
    if (entity.type === Defs.Defines.DEVICE)
        parts.push(entity.panel, entity.loop)
    else if (entity.type === Defs.Defines.LOOP)
        parts.push(entity.panel)
    parts.push(entity.id)
    var text = parts.join(",")
    return brackets === false ? text : "[" + text + "]"
}

function measure(text, pixelSize) {
    if (textMetrics === null)
        textMetrics = Qt.createQmlObject("import QtQuick; TextMetrics {}", Qt.application)
    textMetrics.font.family = Shared.Style.font.family
    textMetrics.font.pixelSize = pixelSize !== undefined ? pixelSize : Shared.Style.font.pixelSize
    textMetrics.text = text
    return textMetrics.boundingRect
}

function textWidth(text, pixelSize) {
    return measure(text, pixelSize).width * 1.2
}

function textHeight(text, pixelSize) {
    return measure(text, pixelSize).height * 1.2
}

function isColorDark(color) {
    return Qt.color(color).hslLightness < 0.7
}

function isJsonValid(str) {
    try {
        JSON.parse(str)
    } catch (e) {
        return false
    }
    return true
}

function setFlag(number, bitPosition, operation) {
    return operation ? (number | (1 << bitPosition)) : (number & ~(1 << bitPosition))
}

function getFlag(number, bitPosition) {
    return (number & (1 << bitPosition)) !== 0
}

// Text from a user or a file made safe to place inside rich text: it shows as typed.
function escapeMarkup(text) {
    return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
}

// Where a view taking no flicks scrolls to for one wheel turn: by the pixels a touchpad
// reports, or by `step` for each notch (120 eighths of a degree) of a wheel; never past
// either end.
function wheelScrolledY(contentY, contentHeight, height, angleDeltaY, pixelDeltaY, step) {
    var delta = pixelDeltaY !== 0 ? pixelDeltaY : angleDeltaY / 120 * step
    var last = Math.max(0, contentHeight - height)
    return Math.min(Math.max(contentY - delta, 0), last)
}
