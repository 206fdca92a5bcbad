// A message's HTML as formatted text. Only the elements of ALLOWED are made, without any of
// their attributes; a link keeps its href when that is an http, https or mailto URL and opens
// in a new tab without the opener. Any other tag shows as text, so no script, style, event
// attribute or other URL scheme reaches the page.
'use strict';

var MorvekMarkup = (function () {
  var ALLOWED = ['p', 'br', 'b', 'strong', 'i', 'em', 'u', 's', 'code', 'pre', 'blockquote',
                 'ul', 'ol', 'li', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'a'];
  var VOID = ['area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta',
              'source', 'track', 'wbr'];
  var LINK_SCHEMES = ['http:', 'https:', 'mailto:'];

  function safeHref(value) {
    if (value === null) {
      return null;
    }
    var url;
    try {
      url = new URL(value.trim());
    } catch (e) {
      return null;  // relative or malformed
    }
    return LINK_SCHEMES.indexOf(url.protocol) >= 0 ? url.href : null;
  }

  function startTagText(source) {
    var text = '<' + source.localName;
    Array.prototype.forEach.call(source.attributes, function (attribute) {
      text += ' ' + attribute.name + '="' + attribute.value.replace(/"/g, '&quot;') + '"';
    });
    return text + '>';
  }

  function appendConverted(target, source) {
    Array.prototype.forEach.call(source.childNodes, function (node) {
      if (node.nodeType === Node.TEXT_NODE) {
        target.appendChild(document.createTextNode(node.nodeValue));
        return;
      }
      if (node.nodeType !== Node.ELEMENT_NODE) {
        return;  // comments and the like
      }
      var tag = node.localName;
      // Elements of another namespace (svg, math) are never made, whatever their name.
      var isHtml = node.namespaceURI === 'http://www.w3.org/1999/xhtml';
      if (isHtml && ALLOWED.indexOf(tag) >= 0) {
        var made;
        if (tag === 'a') {
          var href = safeHref(node.getAttribute('href'));
          made = document.createElement(href === null ? 'span' : 'a');
          if (href !== null) {
            made.href = href;
            made.target = '_blank';
            made.rel = 'noopener noreferrer';
          }
        } else {
          made = document.createElement(tag);
        }
        appendConverted(made, node);
        target.appendChild(made);
        return;
      }
      target.appendChild(document.createTextNode(startTagText(node)));
      appendConverted(target, node.localName === 'template' ? node.content : node);
      if (VOID.indexOf(tag) < 0) {
        target.appendChild(document.createTextNode('</' + tag + '>'));
      }
    });
  }

  // A fragment of this page's document. The HTML is parsed in a document of its own that has
  // no window, where nothing loads and no script or handler runs.
  function render(html) {
    var parsed = new DOMParser().parseFromString(String(html), 'text/html');
    var fragment = document.createDocumentFragment();
    // A leading script or style goes to the head: shown as text like the rest.
    appendConverted(fragment, parsed.head);
    appendConverted(fragment, parsed.body);
    return fragment;
  }

  return { render: render };
})();
